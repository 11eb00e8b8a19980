#pragma once
// The text of every cell of a grid in one buffer. A 100,000-row form holds 700,000
// cells; a string object for each was 22 MB before any text, a heap block for each
// title, and a load spent a sixth of its time making and freeing them. Here a cell
// is 8 bytes: where its text lies in the buffer and how long it is. Consecutive rows'
// texts lie side by side, so a pass over a column (the filter, Find) reads memory in
// order.
//
// A text that grows is written anew at the end of the buffer; the space it leaves is
// taken back once it is half the buffer.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class CellTexts {
 public:
  std::size_t Size() const { return spans_.size(); }
  // New cells are empty; the text of cells dropped is let go.
  void Resize(std::size_t cells);
  // Gives back the memory the cells and texts do not use.
  void ShrinkToFit();

  // The view holds until the next change of any cell's text.
  std::string_view Get(std::size_t index) const {
    const Span span = spans_[index];
    return {bytes_.data() + span.offset, span.length};
  }
  // The text may be another cell's.
  void Set(std::size_t index, std::string_view text);

  // Rebuilds the cells in a new order: cell i takes the text of cell from[i], or is
  // empty where from[i] is kNone.
  static constexpr std::size_t kNone = ~std::size_t{0};
  void Rearrange(const std::vector<std::size_t>& from);

  // The bytes the texts take, and those no cell uses any more (for the benches).
  std::size_t BufferBytes() const { return bytes_.size(); }
  std::size_t UnusedBytes() const { return unused_; }

 private:
  struct Span {
    std::uint32_t offset = 0;
    std::uint32_t length = 0;
  };
  void Append(Span& span, std::string_view text);
  void CompactIfWorthIt();
  void Compact();

  std::vector<Span> spans_;
  std::string bytes_;
  std::size_t unused_ = 0;
};
