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
#include "customer/customer_record.h"
#include "orderform/grid.h"
#include "orderform/order_form.h"
#include "orderform/order_form_file.h"
#include "orderform/postage.h"
#include "orderform/saved_order.h"
#include "orderform/ui/order_grid_view.h"

#include <QApplication>

namespace {

class SteadyClock : public Clock {
 public:
  std::int64_t TickCount() override {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
  }
};

// A screen that answers nothing but the export's file dialog.
class QuietUi : public Ui {
 public:
  MsgAnswer Message(const std::string& title, const std::string& text, MsgIcon, MsgButtons, int) override {
    std::fprintf(stderr, "unexpected message: %s: %s\n", title.c_str(), text.c_str());
    ++messages;
    return MsgAnswer::Ok;
  }
  std::optional<std::string> InputBox(const std::string&, const std::string&, const std::string&) override {
    return std::nullopt;
  }
  std::optional<std::string> OpenFileDialog(const FileDialogRequest&) override { return std::nullopt; }
  std::optional<std::string> SaveFileDialog(const FileDialogRequest&) override { return exportPath; }
  void ShowStatusPanelText(int, const std::string&) override {}
  void ShowProgressBar(bool, int) override {}
  void ShowCancelDialog(const std::string&, const std::string&, int, std::function<void()>) override {}
  void CloseCancelDialog() override {}
  void Yield() override {
    ++yields;
    if (processEvents) QApplication::processEvents();
  }
  void Beep() override {}
  void SetBusyPointer(bool) override {}

  std::string exportPath;
  bool processEvents = false;
  int messages = 0;
  long yields = 0;
};

class NullView : public OrderFormView {
 public:
  void SetOrderTitle(const std::string&) override {}
  void SetOrderTitleFontSize(double) override {}
  void SetTotalsValue(TotalsPanel, const std::string&) override {}
  void SetTotalsCaption(TotalsPanel, const std::string&) override {}
  void SetAddCouponVisible(bool) override {}
  void SetServiceChargeLabels(bool, bool) override {}
  void SelectShipFreqOption(int) override {}
};

// Counts the notifications a table model would turn into signals.
class CountingObserver : public OrderGridObserver {
 public:
  void RowCountChanged(int, int) override { ++rowCountChanges; }
  void CellsChanged(int, int, int, int) override { ++cellChanges; }
  long rowCountChanges = 0;
  long cellChanges = 0;
};

double Seconds(const std::function<void()>& work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

void WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out << bytes;
}

// A form as the distributor makes them: headings every 20 rows, items of kinds 3, 4
// and 6, titles of 20 to 45 characters.
void MakeSample(const std::string& dir, int rows, int savedLines) {
  std::mt19937 random(2026);
  OrderFormFile file;
  file.header.FormMarker = 'Q';
  file.header.FormName = TaggedText("May 2026");
  file.header.DueDate = "05/20/2026";
  file.header.ItemCount = static_cast<std::int16_t>(std::min(rows, 32767));
  file.header.ItemMessages[0] = "Adults only";
  const char* words[] = {"Monthly",   "Review",  "Journal", "Quarterly", "Digest", "Weekly", "Gazette", "Annual",
                         "Collector", "Edition", "Special", "Classic",   "Garden", "Motor",  "Travel",  "Kitchen"};
  std::vector<int> itemRows;
  file.items.reserve(static_cast<std::size_t>(rows));
  for (int row = 1; row <= rows; ++row) {
    OrderFormItem item;
    if (row % 20 == 1) {
      item.RowKind = row % 40 == 1 ? '1' : '2';
      item.Title = "SECTION " + std::to_string(row / 20);
    } else {
      const int kind = random() % 10;
      item.RowKind = kind < 7 ? '3' : kind < 9 ? '4' : '6';
      char code[16];
      std::snprintf(code, sizeof code, "%08d", row);
      item.ProdCode = code;
      const int length = 20 + static_cast<int>(random() % 26);
      while (static_cast<int>(item.Title.size()) < length) item.Title += std::string(words[random() % 16]) + " ";
      item.Title.resize(static_cast<std::size_t>(length));
      if (item.RowKind != '6') {
        item.Issue = "#" + std::to_string(1 + random() % 52) + " 2026";
        item.CoverPrice = static_cast<float>(199 + random() % 2000) / 100.0f;
        item.OurPrice = item.CoverPrice * 0.6f;
      }
      item.ItemFlags = random() % 50 == 0 ? 1 : 0;
      if (item.ItemFlags == 0) itemRows.push_back(row);
    }
    file.items.push_back(std::move(item));
  }
  WriteFile(dir + "BENCH.PRD", EncodeOrderForm(file));

  SavedOrderHeader header;
  header.FormName = file.header.FormName;
  header.ShipFreq = 2;
  std::string saved = SavedOrderHeaderBytes(header);
  const std::size_t step = std::max<std::size_t>(1, itemRows.size() / static_cast<std::size_t>(savedLines));
  int written = 0;
  for (std::size_t i = 0; i < itemRows.size() && written < savedLines; i += step, ++written)
    AppendSavedOrderItem(saved, static_cast<std::int16_t>(1 + written % 12),
                         file.items[static_cast<std::size_t>(itemRows[i] - 1)].ProdCode);
  WriteFile(dir + "BENCH.ORD", saved);
}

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

  SteadyClock clock;
  QuietUi ui;
  ui.exportPath = dir + "export.txt";
  AppCore core(ui, clock);
  core.InitProgramPaths(dir);
  core.paths.SetCurrentForm("BENCH");
  OrderGrid grid;
  CountingObserver observer;
  grid.AddObserver(&observer);
  CustomerRecord customer;
  customer.ShipState = "WI";
  customer.ShipCode = "N5";
  PostageTables postage(core);
  postage.PostageTable = {PostageRecord{"N5", 0, 100, 450}, PostageRecord{"N5", 100, 30000, 900}};
  NullView view;
  OrderForm form(core, grid, customer, postage, view);

  std::vector<double> parse, load, save, exportText;
  std::size_t parsedItems = 0;
  for (int i = 0; i < repeats; ++i) {
    parse.push_back(Seconds([&] {
      const OrderFormFile file = ParseOrderForm(ReadWholeFile(core.paths.LoadedFormPath).TakeOrThrow());
      parsedItems = file.items.size();
    }));
    ui.yields = 0;
    observer.rowCountChanges = observer.cellChanges = 0;
    load.push_back(Seconds([&] { form.LoadOrderForm(); }));
    if (!grid.Visible() || grid.RowCount() != rows) {
      std::fprintf(stderr, "load failed: %d rows\n", grid.RowCount());
      return 1;
    }
    form.Form().OrderChanged = true;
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
  std::printf("  peak memory        %8.1f MB\n", usage.ru_maxrss / 1024.0);
  std::filesystem::remove_all(base);
  return ui.messages == 0 ? 0 : 1;
}
