// Printing speed: an order of 5,000 ordered rows printed to a PDF file, beside the
// conversion of the same order's tab-delimited export to PDF by an office suite run
// headless (soffice --convert-to pdf), in the same run. The target is at most half
// the suite's time.
//
// The order form is loaded and exported as the program does it; the printout runs
// through the File > Print code on the Qt printer, with the event loop passed at each
// yield. The suite gets a profile of its own in the work directory; its first
// conversion, which also builds that profile, is reported apart from the median.
// Without soffice on the path the comparison is skipped with a message.
//
// Usage: print_bench [form rows] [ordered rows] [repeats]

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "bench_support.h"
#include "customer/customer_record.h"
#include "order_form_rig.h"
#include "orderform/grid.h"
#include "orderform/grid_columns.h"
#include "orderform/order_form.h"
#include "orderform/postage.h"
#include "orderform/ui/qt_text_clipboard.h"
#include "print/order_printout.h"
#include "print/page_setup.h"
#include "print/ui/qt_printer.h"

#include <QApplication>
#include <QFontDatabase>

namespace {

using namespace bench;
namespace fs = std::filesystem;

// The fonts are chosen beforehand: the page setup window never opens.
class NoPageSetupWindow : public PageSetupWindow {
 public:
  std::optional<PageSetupChoices> Run(const PageSetupChoices&) override { return std::nullopt; }
};

std::string Quoted(const std::string& text) { return "'" + text + "'"; }

bool Run(const std::string& command) { return std::system(command.c_str()) == 0; }

std::string ReadText(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

int PdfPages(const std::string& pdf) {
  const std::string info = pdf + ".info";
  if (!Run("pdfinfo " + Quoted(pdf) + " > " + Quoted(info) + " 2>/dev/null")) return 0;
  const std::string text = ReadText(info);
  const auto at = text.find("Pages:");
  return at == std::string::npos ? 0 : std::atoi(text.c_str() + at + 6);
}

std::uintmax_t Size(const std::string& path) {
  std::error_code error;
  const std::uintmax_t size = fs::file_size(path, error);
  return error ? 0 : size;
}

bool OnPath(const char* program) { return Run(std::string("command -v ") + program + " > /dev/null 2>&1"); }

std::string AvailableFont(const char* wanted) {
  const QStringList families = QFontDatabase::families();
  return families.contains(QLatin1String(wanted)) ? wanted : families.value(0).toStdString();
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const int rows = argc > 1 ? std::atoi(argv[1]) : 6000;
  const int orderedRows = argc > 2 ? std::atoi(argv[2]) : 5000;
  const int repeats = argc > 3 ? std::max(1, std::atoi(argv[3])) : 5;

  const fs::path base = fs::temp_directory_path() / ("print-bench-" + std::to_string(::getpid()));
  fs::create_directories(base);
  const std::string dir = base.string() + "/";
  MakeSample(dir, rows, orderedRows);

  QuietUi ui;
  ui.processEvents = true;
  ui.exportPath = dir + "order.txt";
  OrderFormRig rig(ui, dir);
  AppCore& core = rig.core;
  OrderGrid& grid = rig.grid;
  CustomerRecord& customer = rig.customer;
  PostageTables& postage = rig.postage;
  OrderForm& form = rig.form;
  core.settings.SetPrintTitleFont(AvailableFont("DejaVu Serif"));
  core.settings.SetPrintItemFont(AvailableFont("DejaVu Sans"));
  customer.FirstName = "Ann";
  customer.LastName = "Reader";
  customer.AccNum = 4711;
  customer.ShipState = "WI";
  customer.ShipCode = "N5";
  postage.PostageTable = {PostageRecord{"N5", 0, 100, 450}, PostageRecord{"N5", 100, 32000, 900}};
  form.LoadOrderForm();
  if (!grid.Visible()) {
    std::fprintf(stderr, "the order form did not load\n");
    return 1;
  }
  int ordered = 0;
  for (int row = 1; row <= grid.RowCount(); ++row)
    if (ParseNumber(grid.Text(GridColumn::Quantity, row)) > 0) ++ordered;
  form.Files().ExportOrderText();

  QtPrinter printer;
  NoPageSetupWindow window;
  PageSetup pageSetup(core, printer, window);
  OrderPrintout printout(core, printer, pageSetup, grid, form.Form(), customer, form.Totals());
  const std::string pdf = dir + "order.pdf";
  printer.SetPdfFile(QString::fromStdString(pdf));
  std::vector<double> print;
  for (int i = 0; i < repeats; ++i) print.push_back(Seconds([&] { printout.PrintOrderForm(); }));

  std::printf("printing: %d-row order form, %d rows ordered, subtotal %.2f, %d repeats (median)\n", rows, ordered,
              form.Totals().Subtotal, repeats);
  std::printf("  PrintOrderForm to PDF   %8.1f ms  (%d pages, %ju bytes)\n", 1000 * Median(print), PdfPages(pdf),
              Size(pdf));

  if (!OnPath("soffice")) {
    std::printf("  soffice is not installed: the comparison with its PDF conversion is skipped\n");
  } else {
    // A profile of its own, so that a running office suite or the user's settings do not count.
    const std::string profile = "file://" + dir + "office-profile";
    const std::string convert = "soffice -env:UserInstallation=" + Quoted(profile) +
                                " --headless --convert-to pdf --outdir " + Quoted(dir + "office") + " " +
                                Quoted(ui.exportPath) + " > /dev/null 2>&1";
    const std::string officePdf = dir + "office/order.pdf";
    bool converted = true;
    const double first = Seconds([&] { converted = Run(convert); });
    std::vector<double> office;
    for (int i = 0; i < repeats && converted; ++i) office.push_back(Seconds([&] { converted = Run(convert); }));
    if (!converted || Size(officePdf) == 0) {
      std::printf("  soffice --convert-to pdf failed: no comparison\n");
    } else {
      std::printf(
          "  soffice --convert-to pdf %7.1f ms  (%d pages, %ju bytes, from the %ju-byte export of %d lines)\n",
          1000 * Median(office), PdfPages(officePdf), Size(officePdf), Size(ui.exportPath), rows);
      std::printf("  its first run            %7.1f ms  (with the new profile)\n", 1000 * first);
      std::printf("  printout / conversion     %6.2f     (target: at most 0.50)\n",
                  Median(print) / Median(office));
    }
  }
  fs::remove_all(base);
  return ui.messages == 0 ? 0 : 1;
}
