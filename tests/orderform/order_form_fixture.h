#pragma once
// A program directory with an order form, its saved order and the order form
// subsystem wired to a scripted screen and a recording main window.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "base/tagged_value.h"
#include "orderform/order_form_file.h"
#include "orderform/saved_order.h"
#include "support/test_world.h"

inline OrderFormItem Item(RowKind kind, std::string code, std::string title, std::string issue = "",
                          float cover = 0, float our = 0, std::uint8_t flags = 0) {
  OrderFormItem item;
  item.RowKind = RowKindChar(kind);
  item.ProdCode = std::move(code);
  item.Title = std::move(title);
  item.Issue = std::move(issue);
  item.CoverPrice = cover;
  item.OurPrice = our;
  item.ItemFlags = flags;
  return item;
}

// The small form of the undo and journal tests: row 1 saved with 2, row 2 a text
// row, row 4 adult-only, row 5 red.
inline std::vector<OrderFormItem> UndoFormItems() {
  return {
      Item(RowKind::Item, "A1", "Alpha", "#1", 5.00f, 2.00f),
      Item(RowKind::CenteredText, "", "Magazines"),
      Item(RowKind::Item, "B2", "Beta", "#2", 5.00f, 1.50f),
      Item(RowKind::Item, "C3", "Gamma", "#3", 5.00f, 4.00f, 1),
      Item(RowKind::RedItem, "D4", "Delta", "#4", 5.00f, 1.00f),
      Item(RowKind::Item, "E5", "Epsilon", "#5", 5.00f, 1.00f),
  };
}

inline OrderFormHeader Header(std::int16_t itemCount, std::string name = "May 2026") {
  OrderFormHeader header;
  header.FormMarker = 'Q';
  header.FormName = TaggedText(name);
  header.DueDate = "05/20/2026";
  header.ItemCount = itemCount;
  return header;
}

// A form with every row kind: rows 2, 3, 4 and 6 are items (row 6 adult-only).
inline std::vector<OrderFormItem> SampleItems() {
  return {
      Item(RowKind::CenteredBlueText, "", "NEW THIS MONTH"),
      Item(RowKind::Item, "A1000001", "Alpha Monthly", "May 26", 5.95f, 3.95f),
      Item(RowKind::RedItem, "B2000002", "Beta Weekly", "#12", 4.50f, 2.75f),
      Item(RowKind::UnpricedItem, "C3000003", "Gamma Poster"),
      Item(RowKind::CenteredText, "", "Magazines"),
      Item(RowKind::Item, "D4000004", "Delta Nights", "Jun 26", 0, 6.00f, 1),
      Item(RowKind::RedText, "", "Sold out"),
      Item(RowKind::Text, "", "Plain text"),
      Item(RowKind::GreenText, "", "Green text"),
  };
}

inline std::string SavedOrderBytes(std::int16_t freq, std::int16_t sent,
                                   const std::vector<std::pair<std::int16_t, std::string>>& lines,
                                   const std::string& name = "May 2026") {
  SavedOrderHeader header;
  header.FormName = TaggedText(name);
  header.ShipFreq = freq;
  header.OrderSent = static_cast<OrderSentMarker>(sent);
  std::string bytes = SavedOrderHeaderBytes(header);
  for (const auto& [quantity, code] : lines) AppendSavedOrderItem(bytes, quantity, code);
  return bytes;
}

class OrderFormTest : public ::testing::Test, public OrderFormWorld {
 protected:
  OrderFormTest() { form.Current().PointAt("MAY2026"); }

  void WriteForm(const std::vector<OrderFormItem>& items, int itemCount = -1) {
    OrderFormFile file;
    file.header = Header(static_cast<std::int16_t>(itemCount < 0 ? items.size() : itemCount));
    file.items = items;
    dir.Write("MAY2026.PRD", EncodeOrderForm(file));
  }
  void WriteSaved(const std::string& bytes) { dir.Write("MAY2026.ORD", bytes); }

  // Loads the sample form (and whatever saved order was written) and expects success.
  void LoadSample() {
    WriteForm(SampleItems());
    form.LoadOrderForm();
    ASSERT_TRUE(grid.Visible());
  }

  std::vector<std::string> Column(int col) const {
    std::vector<std::string> texts;
    for (int row = 1; row <= grid.RowCount(); ++row) texts.emplace_back(grid.Text(col, row));
    return texts;
  }

  // The customer types a text into the quantity cell of a row and leaves it.
  void Type(int row, const std::string& text) {
    grid.NoteActiveCell(GridColumn::Quantity, row);
    grid.TypeText(GridColumn::Quantity, row, text);
    form.OnCellChanged(GridColumn::Quantity, row);
  }
};
