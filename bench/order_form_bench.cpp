// Order form speed: a 100,000-row order form with a 5,000-line saved order.
// Measures reading the file alone, the whole LoadOrderForm up to a ready grid with
// totals, SaveOrder, ExportOrderText and the peak memory of the run.
//
// Usage: order_form_bench [rows] [saved lines] [repeats]

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "base/app_core.h"
#include "base/file_io.h"
#include "bench_support.h"
#include "customer/customer_record.h"
#include "order_form_rig.h"
#include "orderform/grid.h"
#include "orderform/order_form.h"
#include "orderform/order_form_file.h"
#include "orderform/postage.h"
#include "orderform/saved_order.h"
#include "orderform/ui/order_grid_view.h"
#include "orderform/ui/qt_text_clipboard.h"

#include <QApplication>

namespace {

using namespace bench;

// Counts the notifications a table model would turn into signals.
class CountingObserver : public OrderGridObserver {
 public:
  void RowCountChanged(int, int) override { ++rowCountChanges; }
  void CellsChanged(int, int, int, int) override { ++cellChanges; }
  long rowCountChanges = 0;
  long cellChanges = 0;
};

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const int rows = argc > 1 ? std::atoi(argv[1]) : 100000;
  const int savedLines = argc > 2 ? std::atoi(argv[2]) : 5000;
  const int repeats = argc > 3 ? std::max(1, std::atoi(argv[3])) : 5;

  const std::filesystem::path base =
      std::filesystem::temp_directory_path() / ("order-form-bench-" + std::to_string(std::random_device()()));
  std::filesystem::create_directories(base);
  const std::string dir = base.string() + "/";
  MakeSample(dir, rows, savedLines);

  QuietUi ui;
  ui.exportPath = dir + "export.txt";
  OrderFormRig rig(ui, dir);
  OrderGrid& grid = rig.grid;
  CustomerRecord& customer = rig.customer;
  PostageTables& postage = rig.postage;
  OrderForm& form = rig.form;
  CountingObserver observer;
  grid.AddObserver(&observer);
  customer.ShipState = "WI";
  customer.ShipCode = "N5";
  postage.PostageTable = {PostageRecord{"N5", 0, 100, 450}, PostageRecord{"N5", 100, 30000, 900}};

  std::vector<double> parse, load, save, exportText;
  std::size_t parsedItems = 0;
  for (int i = 0; i < repeats; ++i) {
    parse.push_back(Seconds([&] {
      const OrderFormFile file = ParseOrderForm(ReadWholeFile(form.Current().LoadedFormPath()).TakeOrThrow());
      parsedItems = file.items.size();
    }));
    ui.yields = 0;
    observer.rowCountChanges = observer.cellChanges = 0;
    load.push_back(Seconds([&] { form.LoadOrderForm(); }));
    if (!grid.Visible() || grid.RowCount() != rows) {
      std::fprintf(stderr, "load failed: %d rows\n", grid.RowCount());
      return 1;
    }
    form.Form().MarkOrderChanged();
    save.push_back(Seconds([&] {
      if (!form.SaveOrder()) std::fprintf(stderr, "save failed\n");
    }));
    exportText.push_back(Seconds([&] { form.Files().ExportOrderText(); }));
  }

  // The same load with the grid's Qt view attached and shown (offscreen), the
  // event loop running at every yield, up to the first painted screen.
  std::vector<double> viewLoad, firstPaint;
  {
    OrderGridView gridView;
    gridView.SetGrid(grid);
    gridView.resize(1200, 700);
    gridView.show();
    ui.processEvents = true;
    for (int i = 0; i < repeats; ++i) {
      viewLoad.push_back(Seconds([&] { form.LoadOrderForm(); }));
      firstPaint.push_back(Seconds([&] { gridView.grab(); }));
    }
    ui.processEvents = false;
  }

  // What the grid holds: the texts side by side in one buffer, and 8 bytes a cell for
  // where each lies.
  std::size_t textBytes = 0;
  for (int row = 0; row <= grid.RowCount(); ++row)
    for (int col = 1; col <= grid.ColumnCount(); ++col) textBytes += grid.Text(col, row).size();
  const double cells = static_cast<double>(grid.RowCount() + 1) * grid.ColumnCount();

  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  std::printf("order form: %d rows (%zu parsed), saved order %d lines, subtotal %.2f, %d repeats (median)\n", rows,
              parsedItems, savedLines, form.Totals().Subtotal, repeats);
  std::printf("  parse alone        %8.1f ms\n", 1000 * Median(parse));
  std::printf(
      "  LoadOrderForm      %8.1f ms  (%.2fx the parse; %ld yields, %ld row-count and %ld cell notifications)\n",
      1000 * Median(load), Median(load) / Median(parse), ui.yields, observer.rowCountChanges,
      observer.cellChanges);
  std::printf("  with the Qt view   %8.1f ms  (%.2fx the parse; offscreen, events handled at every yield)\n",
              1000 * Median(viewLoad), Median(viewLoad) / Median(parse));
  std::printf("  first paint        %8.1f ms  (one screen of the grid, 1200 x 700 pixels)\n",
              1000 * Median(firstPaint));
  std::printf("  SaveOrder          %8.1f ms  (%ju bytes)\n", 1000 * Median(save),
              static_cast<std::uintmax_t>(std::filesystem::file_size(dir + "BENCH.ORD")));
  std::printf("  ExportOrderText    %8.1f ms  (%ju bytes)\n", 1000 * Median(exportText),
              static_cast<std::uintmax_t>(std::filesystem::file_size(dir + "export.txt")));
  std::printf("  peak memory        %8.1f MB  (the grid: %.1f MB of text, %.1f MB of cells)\n",
              usage.ru_maxrss / 1024.0, textBytes / 1048576.0, cells * 8 / 1048576.0);
  std::filesystem::remove_all(base);
  return ui.messages == 0 ? 0 : 1;
}
