// Undo history and recovery journal: the time of 10,000 typed quantities with the
// journal on against off, the journal's bytes per edit, and the memory of an
// auto-fill of every row followed by 100 undo/redo cycles.
//
// Usage: journal_bench [rows] [edits] [cycles]

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "base/app_core.h"
#include "base/date_source.h"
#include "bench_support.h"
#include "customer/customer_record.h"
#include "order_form_rig.h"
#include "orderform/grid.h"
#include "orderform/grid_columns.h"
#include "orderform/order_form.h"
#include "orderform/order_form_file.h"
#include "orderform/postage.h"
#include "orderform/saved_order.h"
#include "orderform/ui/qt_text_clipboard.h"

#include <QApplication>

namespace {

using namespace bench;

// The prior order the auto-fill reads: every item of the form.
class FillUi : public QuietUi {
 public:
  // Returns the one path in priorOrder whatever the request asks, so the auto-fill reads the prior
  // order without a dialog opening.
  std::optional<std::vector<std::string>> OpenFilesDialog(const FileDialogRequest&) override {
    return std::vector<std::string>{priorOrder};
  }
  std::string priorOrder;
};

// Processor time rather than wall time: the machine may be shared.
double CpuSeconds(const std::function<void()>& work) {
  const std::clock_t start = std::clock();
  work();
  // Clock ticks since start divided by CLOCKS_PER_SEC; for example, 2,500,000 ticks at 1,000,000 a
  // second give 2.5 s.
  return static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;
}

// The second field of /proc/self/statm is the resident size in pages, scaled by the page size to
// MiB; 25,600 pages of 4096 bytes give 100.0 MB. If the file cannot be read, resident stays 0 and
// the result is 0.
double ResidentMegabytes() {
  std::ifstream statm("/proc/self/statm");
  long size = 0, resident = 0;
  statm >> size >> resident;
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// Copies the form to PRIOR.PRD and writes PRIOR.ORD, a saved order with one entry for each form
// item that has a product code; items without one are skipped.
void WritePriorOrder(const std::string& dir) {
  std::ifstream in(dir + "BENCH.PRD", std::ios::binary);
  const std::string form((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  WriteFile(dir + "PRIOR.PRD", form);
  SavedOrderHeader header;
  header.FormName = TaggedText("April 2026");
  std::string saved = SavedOrderHeaderBytes(header);
  for (const OrderFormItem& item : ParseOrderForm(form).items)
    if (!item.ProdCode.empty()) AppendSavedOrderItem(saved, 1, item.ProdCode);
  WriteFile(dir + "PRIOR.ORD", saved);
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const int rows = argc > 1 ? std::atoi(argv[1]) : 30000;
  const int edits = argc > 2 ? std::atoi(argv[2]) : 10000;
  const int cycles = argc > 3 ? std::atoi(argv[3]) : 100;

  // A random number in the directory name keeps runs apart; the directory is removed at the end of
  // main.
  const std::filesystem::path base =
      std::filesystem::temp_directory_path() / ("journal-bench-" + std::to_string(std::random_device()()));
  std::filesystem::create_directories(base);
  const std::string dir = base.string() + "/";
  MakeSample(dir, rows, 1);
  WritePriorOrder(dir);
  // Writes BENCH.ORD as a header with no items, so the next load starts with every quantity empty.
  const auto writeEmptySavedOrder = [&dir] {
    SavedOrderHeader header;
    header.FormName = TaggedText("May 2026");
    WriteFile(dir + "BENCH.ORD", SavedOrderHeaderBytes(header));
  };
  writeEmptySavedOrder();

  FillUi ui;
  ui.priorOrder = dir + "PRIOR.ORD";
  OrderFormRig rig(ui, dir);
  Clock& clock = rig.clock;
  AppCore& core = rig.core;
  OrderGrid& grid = rig.grid;
  CustomerRecord& customer = rig.customer;
  OrderForm& form = rig.form;
  core.settings.WriteSetting("Options", "FirstTimeAutoOrder", "NO");
  // The auto-fill fills adult-only items too; with the age statement, redo puts them back.
  customer.AdultConfirm = "AB\r01/01/1970";
  form.LoadOrderForm();

  // Rows start at 1. Only rows whose quantity cell is unlocked, that have a product code and whose
  // ItemFlags bit 1 is clear are typed into.
  std::vector<int> itemRows;
  for (int row = 1; row <= grid.RowCount(); ++row)
    if (!grid.Locked(GridColumn::Quantity, row) && !grid.Text(GridColumn::ProdCode, row).empty() &&
        !(form.Form().Row(row)->ItemFlags & 1))
      itemRows.push_back(row);

  // The customer types quantities; the window's timer runs the journal's tick every
  // half second.
  int run = 0;
  // Rows are taken in turn with i modulo the row count, and each typed value is 1 + (i + run) % 9,
  // from 1 to 9. At i = 0 the first run types "2" and the second run types "3".
  const auto typeQuantities = [&](bool journal) {
    form.Journal().Enabled = journal;
    ++run;  // each run changes every quantity it types
    std::int64_t lastTick = clock.TickCount();
    for (int i = 0; i < edits; ++i) {
      const int row = itemRows[static_cast<std::size_t>(i) % itemRows.size()];
      grid.NoteActiveCell(GridColumn::Quantity, row);
      grid.TypeText(GridColumn::Quantity, row, std::to_string(1 + (i + run) % 9));
      form.OnCellChanged(GridColumn::Quantity, row);
      if (clock.TickCount() - lastTick >= 500) {
        form.Journal().Tick();
        lastTick = clock.TickCount();
      }
    }
    // One more tick after the loop, so the edits since the last timed tick are handled inside the
    // measured time.
    form.Journal().Tick();
  };
  std::vector<double> on, off;
  std::uint64_t bytesBefore = 0, bytesAfter = 0;
  // Repeats 0, 2 and 4 time the journal on before off; repeats 1 and 3 time off first. The byte
  // counts are taken around each on run, so only the last on run's count remains.
  for (int repeat = 0; repeat < 5; ++repeat) {
    // Each order in turn, so that neither gains from going first.
    if (repeat % 2) off.push_back(CpuSeconds([&] { typeQuantities(false); }));
    bytesBefore = form.Journal().BytesWritten();
    on.push_back(CpuSeconds([&] { typeQuantities(true); }));
    bytesAfter = form.Journal().BytesWritten();
    if (repeat % 2 == 0) off.push_back(CpuSeconds([&] { typeQuantities(false); }));
  }
  std::printf("form of %d rows, %d typed quantities\n", grid.RowCount(), edits);
  std::printf("  journal off: %.3f s of processor time (median of 5)\n", Median(off));
  std::printf("  journal on:  %.3f s of processor time (median of 5), ratio %.3f\n", Median(on),
              Median(on) / Median(off));
  // For example, 1,200,000 bytes over 10,000 edits print 120.0.
  std::printf("  journal bytes per edit: %.1f\n",
              static_cast<double>(bytesAfter - bytesBefore) / static_cast<double>(edits));

  // A fresh form, every item filled by the auto-fill, then undone and redone.
  form.SaveClicked();
  // The empty saved order is written after SaveClicked, so the typed quantities it saved are not
  // reloaded.
  writeEmptySavedOrder();
  form.LoadOrderForm();
  // The last timed run was an off run, so the journal must be enabled again here.
  form.Journal().Enabled = true;
  const double beforeFill = ResidentMegabytes();
  form.AutoFillClicked();
  int filled = 0;
  for (int row = 1; row <= grid.RowCount(); ++row) filled += grid.Text(GridColumn::Quantity, row).empty() ? 0 : 1;
  // One undo/redo runs before afterFill, so the growth printed later comes only from the repeated
  // cycles.
  form.UndoClicked();
  form.RedoClicked();
  form.Journal().Tick();
  const double afterFill = ResidentMegabytes();
  const double undoRedo = Seconds([&] {
    for (int cycle = 0; cycle < cycles; ++cycle) {
      form.UndoClicked();
      form.RedoClicked();
      form.Journal().Tick();
    }
  });
  const double afterCycles = ResidentMegabytes();
  std::printf("auto-fill of %d rows: resident %.1f MB before, %.1f MB after (with one undo/redo)\n", filled,
              beforeFill, afterFill);
  std::printf("  %d undo/redo cycles in %.3f s: resident %.1f MB, growth %.2f MB\n", cycles, undoRedo, afterCycles,
              afterCycles - afterFill);
  // BytesWritten counts the typing runs too, not just the fill and its cycles.
  std::printf("  journal appended in all: %.1f MB; its file now %.2f MB\n",
              static_cast<double>(form.Journal().BytesWritten()) / 1048576.0,
              static_cast<double>(std::filesystem::file_size(form.Journal().SessionPath())) / 1048576.0);

  form.Journal().Discard();
  std::filesystem::remove_all(base);
  return 0;
}
