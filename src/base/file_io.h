#pragma once
// Whole files read and replaced. Each function returns its error, with the
// system's description, instead of leaving it in errno.

#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <variant>

struct FileError {
  enum class Step { Open, Read, Write };

  int code = 0;             // the errno value
  std::string description;  // the system's text for it ("No such file or directory"), or ours
  Step step = Step::Open;   // where it failed: a caller may tell "not opened" from "not read"
};

// A FileError thrown, for command-style callers whose first error ends the command;
// what() is the description.
class FileFailure : public std::runtime_error {
 public:
  explicit FileFailure(FileError error) : std::runtime_error(error.description), error_(std::move(error)) {}
  const FileError& error() const { return error_; }

 private:
  FileError error_;
};

// The value of a file operation, or its error.
template <typename Value>
class FileResult {
 public:
  FileResult(Value value) : outcome_(std::move(value)) {}
  FileResult(FileError error) : outcome_(std::move(error)) {}

  explicit operator bool() const { return outcome_.index() == 0; }
  Value& operator*() { return std::get<0>(outcome_); }
  const Value& operator*() const { return std::get<0>(outcome_); }
  Value* operator->() { return &std::get<0>(outcome_); }
  const Value* operator->() const { return &std::get<0>(outcome_); }
  const FileError& error() const { return std::get<1>(outcome_); }
  // The value, or FileFailure.
  Value TakeOrThrow() {
    if (!*this) throw FileFailure(error());
    return std::move(**this);
  }

 private:
  std::variant<Value, FileError> outcome_;
};

// Success, or the error.
template <>
class FileResult<void> {
 public:
  FileResult() = default;
  FileResult(FileError error) : error_(std::move(error)) {}

  explicit operator bool() const { return !error_; }
  const FileError& error() const { return *error_; }

 private:
  std::optional<FileError> error_;
};

// The whole file. A read error (a directory, a failing disk) is an error, never
// taken for the end of the file.
FileResult<std::string> ReadWholeFile(const std::string& path);
// The same for a file that must be a regular file of at most `maxBytes`: anything
// else (a FIFO, a device, a file grown too large) is an error without blocking or
// reading on.
FileResult<std::string> ReadRegularFile(const std::string& path, std::size_t maxBytes);

// Writes the bytes to a temporary file ".<name>.<number>.tmp" beside the path and
// renames it over the path, so the old file stays whole when anything fails.
// Temporary files of that pattern left by a save that was interrupted are removed
// first. `ownerOnly` makes the file readable and writable by its owner alone;
// otherwise a replaced file keeps its permissions.
FileResult<void> ReplaceFileAtomically(const std::string& path, const std::string& bytes, bool ownerOnly = false);

// Writes the bytes into the file, which is created when missing: in place of what it
// held, or after it. For a file built piece by piece as its data arrive (a download),
// which is removed when it is not finished; a file that must stay whole when the
// write fails is replaced with ReplaceFileAtomically.
enum class WriteMode { Truncate, Append };
FileResult<void> WriteToFile(const std::string& path, const std::string& bytes, WriteMode mode);
