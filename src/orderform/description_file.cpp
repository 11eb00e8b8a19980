#include "orderform/description_file.h"

#include <sys/types.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <limits>

namespace {

constexpr std::size_t kChunkSize = 256 * 1024;

FileError SystemError(FileError::Step step, int code) {
  return FileError{code, code ? std::strerror(code) : "Input past end of file", step};
}

// Closes the file on every way out.
struct FileCloser {
  std::FILE* file;
  ~FileCloser() {
    if (file) std::fclose(file);
  }
};

// The first CR or LF in [p, end), or end. The description file is scanned once, 16
// bytes at a time where the processor allows: indexing a large file costs little
// more than reading it.
const char* FindLineEnd(const char* p, const char* end) {
#if defined(__SSE2__)
  const __m128i cr = _mm_set1_epi8('\r');
  const __m128i lf = _mm_set1_epi8('\n');
  while (end - p >= 16) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const int mask = _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(bytes, cr), _mm_cmpeq_epi8(bytes, lf)));
    if (mask != 0) return p + __builtin_ctz(static_cast<unsigned>(mask));
    p += 16;
  }
#endif
  while (p < end && *p != '\r' && *p != '\n') ++p;
  return p;
}

// The first described row from `from` on, or 0 when there is none.
int NextDescribedRow(const std::vector<RowInfo>& rows, int from) {
  for (std::size_t row = static_cast<std::size_t>(std::max(from, 1)); row < rows.size(); ++row)
    if (IsDescribedRow(rows[row].RowKind)) return static_cast<int>(row);
  return 0;
}

}  // namespace

bool IsDescribedRow(RowKind kind) {
  return kind == RowKind::Item || kind == RowKind::RedItem || kind == RowKind::GreenText;
}

FileResult<void> IndexDescriptionLines(const std::string& path, std::vector<RowInfo>& rows) {
  for (RowInfo& info : rows) info.DescriptionOffset = -1;
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return SystemError(FileError::Step::Open, errno);
  FileCloser closer{file};

  int described = NextDescribedRow(rows, 1);
  if (described == 0) return {};
  rows[static_cast<std::size_t>(described)].DescriptionOffset = 0;

  // Each line read moves n on by one; the line after it belongs to the first
  // described row at or after n, which becomes n. So line 2 goes to the first
  // described row when row 1 is not described, and to the second when it is.
  int n = 1;
  bool rowsLeft = true;
  auto lineEnded = [&](std::int64_t nextLineStart) {
    ++n;
    const int row = NextDescribedRow(rows, n);
    if (row == 0) {
      rowsLeft = false;  // the remaining lines pair with nothing
      return;
    }
    // Offsets are 32-bit: a line starting beyond that is treated as missing, and so
    // are all after it.
    if (nextLineStart + 1 > std::numeric_limits<std::int32_t>::max()) {
      rowsLeft = false;
      return;
    }
    rows[static_cast<std::size_t>(row)].DescriptionOffset = static_cast<std::int32_t>(nextLineStart + 1);
    n = row;
  };

  std::vector<char> buffer(kChunkSize);
  std::int64_t chunkStart = 0;
  std::int64_t lineStart = 0;
  bool afterCr = false;  // the last chunk ended with a CR; an LF may follow
  while (rowsLeft) {
    const std::size_t length = std::fread(buffer.data(), 1, buffer.size(), file);
    if (length == 0) {
      if (std::ferror(file)) return SystemError(FileError::Step::Read, errno ? errno : EIO);
      break;
    }
    const char* data = buffer.data();
    std::size_t i = 0;
    if (afterCr) {
      afterCr = false;
      if (data[0] == '\n') i = 1;
      lineStart = chunkStart + static_cast<std::int64_t>(i);
      lineEnded(lineStart);
    }
    while (rowsLeft && i < length) {
      std::size_t j = static_cast<std::size_t>(FindLineEnd(data + i, data + length) - data);
      if (j == length) break;
      if (data[j] == '\r') {
        if (j + 1 == length) {
          afterCr = true;
          break;
        }
        if (data[j + 1] == '\n') ++j;
      }
      i = j + 1;
      lineStart = chunkStart + static_cast<std::int64_t>(i);
      lineEnded(lineStart);
    }
    chunkStart += static_cast<std::int64_t>(length);
  }
  if (rowsLeft) {
    // A CR at the very end, or a last line without its line end, is a line too.
    if (afterCr || chunkStart > lineStart) lineEnded(chunkStart);
  }
  return {};
}

DescriptionReader::~DescriptionReader() {
  if (file_) std::fclose(file_);
}

bool DescriptionReader::Open(const std::string& path) {
  if (file_) std::fclose(file_);
  bufferLength_ = 0;
  file_ = std::fopen(path.c_str(), "rb");
  if (!file_) return false;
  if (fseeko(file_, 0, SEEK_END) != 0 || (size_ = ftello(file_)) < 0) {
    std::fclose(file_);
    file_ = nullptr;
    return false;
  }
  return true;
}

bool DescriptionReader::Fill(std::int64_t position) {
  if (buffer_.empty()) buffer_.resize(kChunkSize);
  bufferLength_ = 0;
  bufferStart_ = position;
  if (fseeko(file_, static_cast<off_t>(position), SEEK_SET) != 0) return false;
  bufferLength_ = std::fread(buffer_.data(), 1, buffer_.size(), file_);
  return bufferLength_ > 0;
}

std::string DescriptionReader::LineAt(std::int32_t offset) {
  if (!file_ || offset < 0 || offset > size_) return {};
  std::int64_t position = offset > 0 ? offset - 1 : 0;
  std::string line;
  for (;;) {
    if (position < bufferStart_ || position >= bufferStart_ + static_cast<std::int64_t>(bufferLength_)) {
      if (!Fill(position)) return line;
    }
    const char* data = buffer_.data();
    const std::size_t from = static_cast<std::size_t>(position - bufferStart_);
    const std::size_t end = std::min(bufferLength_, from + (kLongestDescription - line.size()));
    const std::size_t i = static_cast<std::size_t>(FindLineEnd(data + from, data + end) - data);
    line.append(data + from, i - from);
    if (i < end || line.size() == kLongestDescription) return line;
    position = bufferStart_ + static_cast<std::int64_t>(bufferLength_);
  }
}
