// The filter box on a 100,000-row order form with a 5,000-line saved order and a
// 100,000-line description file: from a key in the box to the grid painted again,
// for one letter (the most rows), a rare word and Ordered Items Only, against the
// plain repaint of the unfiltered grid in the same run; and the filter through the
// descriptions against grep -ci over the description file.
//
// Usage: filter_bench [rows] [repeats]

#include <sys/resource.h>

#include <QCheckBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "base/app_core.h"
#include "base/date_source.h"
#include "base/file_io.h"
#include "bench_support.h"
#include "customer/customer_record.h"
#include "order_form_rig.h"
#include "orderform/grid.h"
#include "orderform/order_form.h"
#include "orderform/order_form_file.h"
#include "orderform/postage.h"
#include "orderform/row_filter.h"
#include "orderform/ui/filter_bar.h"
#include "orderform/ui/order_grid_view.h"
#include "orderform/ui/qt_text_clipboard.h"

namespace {

using namespace bench;

constexpr const char* kRareWord = "Zanzibar";
constexpr const char* kRareTitle = "Zanzibar Special";

// Every 1,000th item of the sample gets the rare word into its title.
void AddRareTitles(const std::string& path) {
  OrderFormFile form = ParseOrderForm(ReadWholeFile(path).TakeOrThrow());
  for (std::size_t i = 505; i < form.items.size(); i += 1000)
    if (!form.items[i].ProdCode.empty()) form.items[i].Title = kRareTitle;
  WriteFile(path, EncodeOrderForm(form));
}

void SendKey(QWidget* widget, Qt::Key key, const QString& text = {}) {
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
  QCoreApplication::sendEvent(widget, &press);
  QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
  QCoreApplication::sendEvent(widget, &release);
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const int rows = argc > 1 ? std::atoi(argv[1]) : 100000;
  const int repeats = argc > 2 ? std::max(1, std::atoi(argv[2])) : 9;

  const std::filesystem::path base =
      std::filesystem::temp_directory_path() / ("filter-bench-" + std::to_string(std::random_device()()));
  std::filesystem::create_directories(base);
  const std::string dir = base.string() + "/";
  MakeSample(dir, rows, 5000);
  AddRareTitles(dir + "BENCH.PRD");
  const std::string descriptions = dir + "BENCH.DSC";
  MakeDescriptions(descriptions, rows);

  QuietUi ui;
  OrderFormRig rig(ui, dir);
  OrderGrid& grid = rig.grid;
  OrderForm& form = rig.form;
  OrderFilter& filter = form.Filter();

  QWidget window;
  window.resize(1200, 740);
  FilterBar bar(&window);
  bar.setGeometry(0, 0, 1200, 40);
  OrderGridView gridView(&window);
  gridView.setGeometry(0, 40, 1200, 700);
  gridView.SetGrid(grid);
  bar.Attach(filter, gridView, nullptr, nullptr);
  window.show();
  ui.processEvents = true;
  form.LoadOrderForm();
  if (!grid.Visible() || grid.RowCount() != rows) {
    std::fprintf(stderr, "load failed: %d rows\n", grid.RowCount());
    return 1;
  }
  gridView.grab();
  // The customer moves to the box (Ctrl+L) before typing: the titles are made ready then.
  bar.FocusBox();

  // Each case: the key (or click) with everything it starts, then the grid painted.
  std::vector<double> preparing, matching, viewReset;
  std::vector<double> repaint, oneLetter, rareWord, orderedOnly, clearing, descriptionSearch, grepIgnoringCase;
  int oneLetterShown = 0, rareShown = 0, orderedShown = 0;
  const std::string grep = "grep -ci " + std::string(kRareWord) + " " + descriptions + " > /dev/null";
  for (int i = 0; i < repeats; ++i) {
    repaint.push_back(Seconds([&] { gridView.grab(); }));

    oneLetter.push_back(Seconds([&] {
      SendKey(bar.txtFilter, Qt::Key_E, QStringLiteral("e"));
      gridView.grab();
    }));
    oneLetterShown = filter.ShownItems();
    clearing.push_back(Seconds([&] {
      SendKey(bar.txtFilter, Qt::Key_Backspace);
      gridView.grab();
    }));

    bar.txtFilter->setText(QString::fromLatin1(kRareWord).chopped(1));
    rareWord.push_back(Seconds([&] {
      SendKey(bar.txtFilter, Qt::Key_R, QStringLiteral("r"));
      gridView.grab();
    }));
    rareShown = filter.ShownItems();
    bar.txtFilter->clear();

    orderedOnly.push_back(Seconds([&] {
      bar.chkOrderedOnly->click();
      gridView.grab();
    }));
    orderedShown = filter.ShownItems();
    bar.chkOrderedOnly->click();

    // The parts of the one-letter case: the rows matched, and the view told of them.
    std::vector<int> shown;
    FoldedItemTexts folded;
    preparing.push_back(Seconds([&] { folded.Build(grid, form.Form()); }));
    matching.push_back(Seconds([&] {
      shown = WithHeadings(PassingItemRows(folded, grid, {"e", false}), form.Form());
    }));
    viewReset.push_back(Seconds([&] { grid.SetShownRows(shown); }));
    grid.ShowAllRows();

    bar.chkDescriptions->setChecked(true);
    descriptionSearch.push_back(Seconds([&] { bar.txtFilter->setText(QString::fromLatin1(kRareWord)); }));
    bar.txtFilter->clear();
    bar.chkDescriptions->setChecked(false);
    grepIgnoringCase.push_back(Seconds([&] { (void)std::system(grep.c_str()); }));
  }

  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  const double plain = Median(repaint);
  std::printf("filter: %d rows, 5,000 ordered, %d repeats (median), grid 1200 x 700 offscreen\n", rows, repeats);
  std::printf("  plain repaint        %7.2f ms  (the unfiltered grid)\n", 1000 * plain);
  std::printf("  one letter \"e\"       %7.2f ms  (%.1fx the repaint; %d items shown)\n", 1000 * Median(oneLetter),
              Median(oneLetter) / plain, oneLetterShown);
  std::printf("    of which matching  %7.2f ms, the view reset %.2f ms\n", 1000 * Median(matching),
              1000 * Median(viewReset));
  std::printf("  titles made ready    %7.2f ms  (once, as the box takes the keyboard)\n",
              1000 * Median(preparing));
  std::printf("  rare word            %7.2f ms  (%.1fx the repaint; %d items shown)\n", 1000 * Median(rareWord),
              Median(rareWord) / plain, rareShown);
  std::printf("  Ordered Items Only   %7.2f ms  (%.1fx the repaint; %d items shown)\n", 1000 * Median(orderedOnly),
              Median(orderedOnly) / plain, orderedShown);
  std::printf("  back to every row    %7.2f ms  (%.1fx the repaint)\n", 1000 * Median(clearing),
              Median(clearing) / plain);
  std::printf("  with descriptions    %7.2f ms  (%.2fx grep -ci %.1f ms; no description holds the word)\n",
              1000 * Median(descriptionSearch), Median(descriptionSearch) / Median(grepIgnoringCase),
              1000 * Median(grepIgnoringCase));
  std::printf("  peak memory          %7.1f MB\n", usage.ru_maxrss / 1024.0);
  std::filesystem::remove_all(base);
  return ui.messages == 0 ? 0 : 1;
}
