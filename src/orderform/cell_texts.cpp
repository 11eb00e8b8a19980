/*
 * Keeps every cell's text in one byte buffer addressed by 32-bit offset and length spans, with
 * unused_ counting the bytes no span covers. Set overwrites in place when the new text fits and
 * otherwise appends it at the end; Resize and Set then call CompactIfWorthIt, which repacks once
 * the waste is large. Rearrange builds a fresh, packed copy.
 */
#include "orderform/cell_texts.h"

#include <cstring>
#include <limits>
#include <stdexcept>

namespace {

// Below this, unused bytes are not worth a pass over the cells.
constexpr std::size_t kCompactAtLeast = 64 * 1024;

}  // namespace

void CellTexts::Resize(std::size_t cells) {
  // The dropped cells' bytes are counted as unused before their spans go.
  for (std::size_t i = cells; i < spans_.size(); ++i) unused_ += spans_[i].length;
  spans_.resize(cells);
  CompactIfWorthIt();
}

void CellTexts::ShrinkToFit() {
  Compact();
  spans_.shrink_to_fit();
  bytes_.shrink_to_fit();
}

void CellTexts::Set(std::size_t index, std::string_view text) {
  // Another cell's text moves when the buffer grows: it is copied out first.
  if (!text.empty() && text.data() >= bytes_.data() && text.data() < bytes_.data() + bytes_.size()) {
    const std::string copy(text);
    Set(index, copy);
    return;
  }
  Span& span = spans_[index];
  if (text.size() <= span.length) {
    if (!text.empty()) std::memcpy(bytes_.data() + span.offset, text.data(), text.size());
    // A 10-byte span given a 4-byte text leaves 6 bytes unused.
    unused_ += span.length - text.size();
    span.length = static_cast<std::uint32_t>(text.size());
    if (text.empty()) span.offset = 0;
  } else {
    unused_ += span.length;
    Append(span, text);
  }
  CompactIfWorthIt();
}

void CellTexts::Append(Span& span, std::string_view text) {
  constexpr std::size_t kLimit = std::numeric_limits<std::uint32_t>::max();
  // Offsets are 32-bit: the buffer is compacted first, and the error is thrown only if the text
  // still does not fit.
  if (text.size() > kLimit || bytes_.size() > kLimit - text.size()) {
    Compact();
    if (text.size() > kLimit || bytes_.size() > kLimit - text.size())
      throw std::length_error("The grid's text is too large");
  }
  span.offset = static_cast<std::uint32_t>(bytes_.size());
  span.length = static_cast<std::uint32_t>(text.size());
  bytes_.append(text);
}

void CellTexts::CompactIfWorthIt() {
  // With 64 KiB unused, a 100 KiB buffer is compacted, but a 200 KiB buffer is not.
  if (unused_ >= kCompactAtLeast && unused_ * 2 > bytes_.size()) Compact();
}

void CellTexts::Compact() {
  if (unused_ == 0) return;
  std::string packed;
  packed.reserve(bytes_.size() - unused_);
  for (Span& span : spans_) {
    if (span.length == 0) continue;
    const std::uint32_t offset = static_cast<std::uint32_t>(packed.size());
    // Texts are packed in cell order, so consecutive rows lie side by side again.
    packed.append(bytes_, span.offset, span.length);
    span.offset = offset;
  }
  // The buffer keeps its memory: a load empties the grid and fills it again, mostly
  // to the same size.
  bytes_.assign(packed);
  unused_ = 0;
}

void CellTexts::Rearrange(const std::vector<std::size_t>& from) {
  CellTexts rebuilt;
  rebuilt.spans_.resize(from.size());
  rebuilt.bytes_.reserve(bytes_.size() - unused_);
  // Entries out of range and empty cells stay empty; Get reads the old buffer while Append writes
  // the new one.
  for (std::size_t i = 0; i < from.size(); ++i)
    if (from[i] != kNone && from[i] < spans_.size() && spans_[from[i]].length > 0)
      rebuilt.Append(rebuilt.spans_[i], Get(from[i]));
  *this = std::move(rebuilt);
}
