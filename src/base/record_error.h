#pragma once
// The one error contract of the record files (order form, saved order, postage and
// zone tables, customer file): a decoder that meets bytes not of its format throws
// RecordError. code() says what was wrong, for a caller that chooses its message by
// it; what() describes it in words and never quotes the file's contents.
//
// A record cut short by the end of a file of records is where the records end, not
// an error: ByteReader reports a field cut short by returning false, and a decoder
// throws CutShort only where the format needs the bytes to be whole (a header, the
// customer record). A file that cannot be opened or read is a FileError instead.

#include <stdexcept>
#include <string>

enum class RecordErrorCode {
  CutShort,    // the bytes end inside a part that must be whole
  UnknownTag,  // a tagged value of a type the format does not have
  OutOfRange,  // a number outside what the format allows
  BadText,     // a text whose stored bytes cannot be decoded
  TooLong,     // (writing) a text longer than its length field can hold
};

class RecordError : public std::runtime_error {
 public:
  RecordError(RecordErrorCode code, const std::string& message) : std::runtime_error(message), code_(code) {}
  RecordErrorCode code() const { return code_; }

 private:
  RecordErrorCode code_;
};
