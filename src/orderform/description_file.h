#pragma once
// The description file (.DSC): one line of text per described row, CR LF (or a CR or
// LF alone) at the end of each. The program keeps only where each row's line begins
// and reads a line from the file when it is needed; the file is never held whole.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "base/file_io.h"
#include "orderform/order_form_state.h"

// The most of one line that is ever read: far beyond any real description, and a
// bound on what a damaged or hostile file can make the program hold or show.
inline constexpr std::size_t kLongestDescription = 64 * 1024;

// Rows whose kind takes a line of the description file (items and green text rows).
bool IsDescribedRow(RowKind kind);

// Pairs the file's lines with the described rows and sets their DescriptionOffset:
// 0 for the file's first line, else the 1-based position of the line's first byte;
// -1 for a row without a line. Line 1 belongs to row 1 only when row 1 is described;
// otherwise it is passed over. On a read error the offsets set so far stay and the
// error is returned.
FileResult<void> IndexDescriptionLines(const std::string& path, std::vector<RowInfo>& rows);

// Reads lines at given offsets from one open description file. Lines read one after
// the other come from the same buffer, so a search over every row reads the file
// about once.
class DescriptionReader {
 public:
  DescriptionReader() = default;
  ~DescriptionReader();
  DescriptionReader(const DescriptionReader&) = delete;
  DescriptionReader& operator=(const DescriptionReader&) = delete;

  // False when the file cannot be opened.
  bool Open(const std::string& path);
  bool IsOpen() const { return file_ != nullptr; }
  // The line at a DescriptionOffset, without its line end and cut at
  // kLongestDescription; empty when the offset is -1, lies beyond the file or cannot
  // be read.
  std::string LineAt(std::int32_t offset);

 private:
  bool Fill(std::int64_t position);

  std::FILE* file_ = nullptr;
  std::int64_t size_ = 0;
  std::vector<char> buffer_;
  std::int64_t bufferStart_ = 0;  // file position of buffer_[0]
  std::size_t bufferLength_ = 0;
};
