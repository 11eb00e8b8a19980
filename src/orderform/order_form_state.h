#pragma once
// What the program keeps of the loaded order form besides the grid.

#include <cstdint>
#include <vector>

#include "orderform/grid_columns.h"
#include "orderform/order_form_file.h"
#include "orderform/saved_order.h"

struct RowInfo {
  ::RowKind RowKind = ::RowKind::Unknown;
  std::int16_t ItemFlags = 0;           // bit 0: adult-only item
  std::int32_t DescriptionOffset = -1;  // filled by the description indexer
};

struct LoadedOrderForm {
  OrderFormHeader Header;
  // Indexed by grid row; entry 0 stands for the header row and is never used.
  std::vector<RowInfo> Rows = std::vector<RowInfo>(1);
  // ShipFreq and OrderSent of the loaded form; FormName is not used from here.
  SavedOrderHeader SavedHeader;

  // The quantities differ from the saved order; commands that would drop them offer to save first.
  bool OrderChanged() const { return orderChanged_; }
  void MarkOrderChanged() { orderChanged_ = true; }
  // The order was saved, or its changes are given up (the program returns to ready).
  void ClearOrderChanged() { orderChanged_ = false; }

  // The entry of a grid row, or nothing for a row outside the table.
  const RowInfo* Row(int row) const {
    return row >= 1 && static_cast<std::size_t>(row) < Rows.size() ? &Rows[static_cast<std::size_t>(row)]
                                                                   : nullptr;
  }

 private:
  bool orderChanged_ = false;
};
