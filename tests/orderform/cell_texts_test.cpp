#include "orderform/cell_texts.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

void ExpectSame(const CellTexts& texts, const std::vector<std::string>& model, int step) {
  ASSERT_EQ(texts.Size(), model.size()) << "step " << step;
  for (std::size_t i = 0; i < model.size(); ++i)
    ASSERT_EQ(texts.Get(i), model[i]) << "cell " << i << " step " << step;
}

}  // namespace

// Random edits against a vector of strings: texts that grow, shrink and empty, a cell
// set from another cell's text or from part of its own, cells dropped and added,
// and the rows rearranged. Enough edits run for the space given up to be taken back
// many times, and it never outgrows the texts in use by much.
TEST(CellTexts, KeepEveryTextThroughRewritesCompactionAndRearranging) {
  std::mt19937 random(20261213);
  CellTexts texts;
  std::vector<std::string> model;
  const auto randomText = [&] {
    std::string text(random() % 70, ' ');
    for (char& c : text) c = static_cast<char>('A' + random() % 26);
    return text;
  };
  texts.Resize(700);
  model.resize(700);
  for (int step = 0; step < 60000; ++step) {
    const std::size_t size = model.size();
    const std::size_t cell = random() % size;
    switch (random() % 100) {
      case 0: {  // fewer or more cells
        const std::size_t cells = 100 + random() % 900;
        texts.Resize(cells);
        model.resize(cells);
        break;
      }
      case 1: {  // rows of 7 cells with the first two columns swapped, the last row empty
        std::vector<std::size_t> from(size - size % 7, CellTexts::kNone);
        for (std::size_t i = 0; i + 7 < from.size(); ++i) from[i] = i % 7 == 0 ? i + 1 : i % 7 == 1 ? i - 1 : i;
        std::vector<std::string> rearranged(from.size());
        for (std::size_t i = 0; i < from.size(); ++i)
          if (from[i] != CellTexts::kNone) rearranged[i] = model[from[i]];
        texts.Rearrange(from);
        model = std::move(rearranged);
        break;
      }
      case 2:
      case 3: {  // another cell's text
        const std::size_t other = random() % size;
        texts.Set(cell, texts.Get(other));
        model[cell] = model[other];
        break;
      }
      case 4: {  // the end of its own text
        const std::string_view own = texts.Get(cell);
        const std::size_t from = own.empty() ? 0 : random() % own.size();
        texts.Set(cell, own.substr(from));
        model[cell] = model[cell].substr(from);
        break;
      }
      case 5:
        texts.Set(cell, {});
        model[cell].clear();
        break;
      default: {
        const std::string text = randomText();
        texts.Set(cell, text);
        model[cell] = text;
      }
    }
    if (step % 997 == 0) ExpectSame(texts, model, step);
    std::size_t inUse = 0;
    for (const std::string& text : model) inUse += text.size();
    ASSERT_EQ(texts.BufferBytes() - texts.UnusedBytes(), inUse) << "step " << step;
    ASSERT_LE(texts.UnusedBytes(), std::max<std::size_t>(64 * 1024, inUse + 70)) << "step " << step;
  }
  ExpectSame(texts, model, -1);
  texts.ShrinkToFit();
  EXPECT_EQ(texts.UnusedBytes(), 0u);
  ExpectSame(texts, model, -2);
}
