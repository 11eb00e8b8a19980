// One fuzz target for every reader of a record file the program takes from
// outside: the order form, the saved order, the postage and zone tables and the
// customer file. The first byte chooses the reader; a reader may reject the
// bytes by throwing RecordError, the one error of every record-file decoder, but
// must never throw anything else, crash, hang or read out of bounds. The order
// form also goes through the counting and grid sizing that start its load.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "base/record_error.h"
#include "customer/customer_file_format.h"
#include "orderform/grid.h"
#include "orderform/grid_columns.h"
#include "orderform/order_form_file.h"
#include "orderform/postage_files.h"
#include "orderform/saved_order.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::string bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
  try {
    switch (data[0] % 6) {
      case 0: {
        // The load first counts the records and sizes the grid for them: that must
        // stay within what the bytes describe.
        OrderFormReader reader(bytes);
        const OrderFormHeader header = reader.ReadHeader();
        OrderGrid grid;
        grid.SetColumnCount(GridColumn::ColumnCount);
        grid.SetRowCount(LoadGridRows(header.ItemCount, reader.CountItems()));
        ParseOrderForm(bytes);
        break;
      }
      case 1: {
        SavedOrderReader reader(bytes);
        while (reader.NextItem()) {
        }
        break;
      }
      case 2:
        DecodePostageFile(bytes);
        break;
      case 3:
        DecodeZoneUsaFile(bytes);
        break;
      case 4:
        DecodeZoneIntlFile(bytes);
        break;
      default: {
        CustomerRecord record;
        DecodeCustomerRecord(bytes, record);
        break;
      }
    }
  } catch (const RecordError&) {
  }
  return 0;
}
