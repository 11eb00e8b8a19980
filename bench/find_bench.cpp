// Descriptions, find and auto-fill on a 100,000-row order form with a 100,000-line
// description file (about 20 MB): indexing against a plain read of the file, a
// description search that finds nothing against grep over the same file, and
// auto-fill from three prior orders of 100,000 rows each.
//
// Usage: find_bench [rows] [description lines] [repeats]

#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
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
#include "orderform/ui/qt_text_clipboard.h"

namespace {

using namespace bench;

// Answers the two boxes these commands end with and the prior orders' file dialog.
class FindBenchUi : public QuietUi {
 public:
  MsgAnswer Message(const std::string& title, const std::string& text, MsgIcon icon, MsgButtons buttons,
                    int defaultButton) override {
    if (title == "Find Message" || title == "Auto-Order Complete") {
      ++expected;
      return MsgAnswer::Ok;
    }
    return QuietUi::Message(title, text, icon, buttons, defaultButton);
  }
  std::optional<std::vector<std::string>> OpenFilesDialog(const FileDialogRequest&) override {
    return priorOrders;
  }

  std::vector<std::string> priorOrders;
  int expected = 0;
};

// Prior orders on the same titles: the form again, with saved lines at other rows.
void MakePriorOrder(const std::string& dir, const std::string& name, const OrderFormFile& form, int lines,
                    int offset) {
  WriteFile(dir + name + ".PRD", EncodeOrderForm(form));
  SavedOrderHeader header;
  header.FormName = TaggedText("April 2026");
  std::string saved = SavedOrderHeaderBytes(header);
  std::vector<std::size_t> items;
  for (std::size_t i = 0; i < form.items.size(); ++i)
    if (!form.items[i].ProdCode.empty()) items.push_back(i);
  const std::size_t step = std::max<std::size_t>(1, items.size() / static_cast<std::size_t>(lines));
  for (std::size_t i = static_cast<std::size_t>(offset) % step; i < items.size(); i += step)
    AppendSavedOrderItem(saved, static_cast<std::int16_t>(1 + i % 9), form.items[items[i]].ProdCode);
  WriteFile(dir + name + ".ORD", saved);
}

// The file read in the indexer's pieces, bytes thrown away: the floor for indexing.
double PlainRead(const std::string& path) {
  return Seconds([&] {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    std::vector<char> buffer(256 * 1024);
    while (std::fread(buffer.data(), 1, buffer.size(), file) == buffer.size()) {
    }
    std::fclose(file);
  });
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const int rows = argc > 1 ? std::atoi(argv[1]) : 100000;
  const int lines = argc > 2 ? std::atoi(argv[2]) : 100000;
  const int repeats = argc > 3 ? std::max(1, std::atoi(argv[3])) : 5;
  const char* missing = "Zanzibar";

  const std::filesystem::path base =
      std::filesystem::temp_directory_path() / ("find-bench-" + std::to_string(std::random_device()()));
  std::filesystem::create_directories(base);
  const std::string dir = base.string() + "/";
  MakeSample(dir, rows, 5000);
  const std::string descriptions = dir + "BENCH.DSC";
  MakeDescriptions(descriptions, lines);
  const OrderFormFile form0 = ParseOrderForm(ReadWholeFile(dir + "BENCH.PRD").TakeOrThrow());
  FindBenchUi ui;
  for (int n = 1; n <= 3; ++n) {
    const std::string name = "PRIOR" + std::to_string(n);
    MakePriorOrder(dir, name, form0, 5000, n * 7);
    ui.priorOrders.push_back(dir + name + ".ORD");
  }

  OrderFormRig rig(ui, dir);
  AppCore& core = rig.core;
  OrderGrid& grid = rig.grid;
  OrderForm& form = rig.form;
  core.settings.WriteSetting("Options", "FirstTimeAutoOrder", "NO");
  form.LoadOrderForm();
  if (!grid.Visible()) {
    std::fprintf(stderr, "load failed\n");
    return 1;
  }

  const std::string grepCount = "grep -c " + std::string(missing) + " " + descriptions + " > /dev/null";
  const std::string grepCountIgnoringCase =
      "grep -ci " + std::string(missing) + " " + descriptions + " > /dev/null";
  PlainRead(descriptions);  // the file in the page cache, as after the load that wrote it
  std::vector<double> plainRead, wholeRead, index, search, grep, grepIgnoringCase, autoFill;
  long searchYields = 0;
  int filled = 0;
  for (int i = 0; i < repeats; ++i) {
    plainRead.push_back(PlainRead(descriptions));
    wholeRead.push_back(Seconds([&] { ReadWholeFile(descriptions).TakeOrThrow(); }));
    index.push_back(Seconds([&] { form.Descriptions().IndexDescriptionFile(); }));

    form.FindInDescriptionsFlag = 1;
    form.Find().FindText = missing;
    grid.SetCurrent(1, 1);
    grid.SetActiveCell();
    ui.yields = 0;
    search.push_back(Seconds([&] { form.Find().FindNextTitle(); }));
    searchYields = ui.yields;
    grep.push_back(Seconds([&] { (void)std::system(grepCount.c_str()); }));
    grepIgnoringCase.push_back(Seconds([&] { (void)std::system(grepCountIgnoringCase.c_str()); }));

    form.LoadOrderForm();
    int before = 0;
    for (int row = 1; row <= grid.RowCount(); ++row) before += grid.Text(1, row).empty() ? 0 : 1;
    autoFill.push_back(Seconds([&] { form.AutoFiller().AutoFillOrder(); }));
    filled = -before;
    for (int row = 1; row <= grid.RowCount(); ++row) filled += grid.Text(1, row).empty() ? 0 : 1;
  }

  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  std::printf("descriptions and find: %d rows, %d description lines (%ju bytes), %d repeats (median)\n", rows,
              lines, static_cast<std::uintmax_t>(std::filesystem::file_size(descriptions)), repeats);
  std::printf("  plain read         %8.1f ms  (256 KB pieces; whole file into memory %.1f ms)\n",
              1000 * Median(plainRead), 1000 * Median(wholeRead));
  std::printf("  IndexDescriptionFile %6.1f ms  (%.2fx the plain read)\n", 1000 * Median(index),
              Median(index) / Median(plainRead));
  std::printf("  failed search      %8.1f ms  (%.2fx grep -c, %.2fx grep -ci; %ld yields)\n",
              1000 * Median(search), Median(search) / Median(grep), Median(search) / Median(grepIgnoringCase),
              searchYields);
  std::printf("  grep -c            %8.1f ms  (grep -ci %.1f ms; each with its process start)\n",
              1000 * Median(grep), 1000 * Median(grepIgnoringCase));
  std::printf("  AutoFillOrder      %8.1f ms  (3 prior orders of %d rows and 5,000 lines; %d rows filled)\n",
              1000 * Median(autoFill), rows, filled);
  std::printf("  peak memory        %8.1f MB\n", usage.ru_maxrss / 1024.0);
  std::filesystem::remove_all(base);
  return ui.messages == 0 && ui.expected == 2 * repeats ? 0 : 1;
}
