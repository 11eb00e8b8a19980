#pragma once
// The columns of the order grid and the kinds of its rows, named once for the loader,
// the order files, the quantity rules, the view and the tests.

#include <cstdint>

// Columns are numbered from 1 as the grid numbers them (row 0 is the header row), so
// the last column's number is also the count.
enum GridColumn : int {
  Quantity = 1,
  ProdCode,
  Title,
  Issue,
  CoverPrice,
  OurPrice,
  TotalPrice,
  ColumnCount = TotalPrice
};

// The header texts of the columns, indexed by GridColumn.
inline constexpr const char* kGridColumnHeaders[GridColumn::ColumnCount + 1] = {
    "", "Quantity", "ProdCode", "Title", "Issue", "Cover Price", "Our Price", "Total Price"};

// The kind of an order-form row, stored in the file as the characters "1" to "8".
enum class RowKind : std::int16_t {
  Unknown = 0,           // any other character; the form cannot be loaded
  CenteredBlueText = 1,  // a centred heading in blue
  CenteredText = 2,      // a centred heading
  Item = 3,
  RedItem = 4,       // an item shown in red
  RedText = 5,       // a text row in red
  UnpricedItem = 6,  // an item without prices yet, in dark green
  Text = 7,          // a plain text row
  GreenText = 8,     // a text row in dark green
};

inline constexpr RowKind RowKindFromChar(char kind) {
  return kind >= '1' && kind <= '8' ? static_cast<RowKind>(kind - '0') : RowKind::Unknown;
}

inline constexpr char RowKindChar(RowKind kind) { return static_cast<char>('0' + static_cast<int>(kind)); }

// Item rows carry a product code and take a quantity; every other kind is a text row.
inline constexpr bool IsItemRow(RowKind kind) {
  return kind == RowKind::Item || kind == RowKind::RedItem || kind == RowKind::UnpricedItem;
}

// Item rows that show their issue and prices, and so keep a row total.
inline constexpr bool HasPrices(RowKind kind) { return kind == RowKind::Item || kind == RowKind::RedItem; }
