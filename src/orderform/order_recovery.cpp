/*
 * After an order form is loaded, offers to restore quantity changes from a journal left by an
 * earlier run. The journal this run is writing is skipped. A journal no newer than the saved
 * order, or one holding no records, is deleted. A journal that cannot be read or decoded, or that
 * names another form or product codes not in the grid, is set aside. Otherwise the customer is
 * asked, the last quantity of each row is applied as one Recovery step, and this run's journal
 * takes the old file's place.
 */
#include "orderform/order_recovery.h"

#include <sys/stat.h>

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <system_error>
#include <unordered_map>

#include "base/file_io.h"
#include "base/paths.h"
#include "base/record_error.h"
#include "base/temporary_files.h"
#include "base/text.h"
#include "orderform/grid_columns.h"
#include "orderform/order_journal_format.h"

namespace {

// The modification time of a file in nanoseconds; false when there is none.
bool ModifiedAt(const std::string& path, std::int64_t& nanoseconds) {
  struct stat status {};
  if (::stat(path.c_str(), &status) != 0) return false;
  // For example, 3 seconds and 5 nanoseconds give 3000000005.
  nanoseconds = static_cast<std::int64_t>(status.st_mtim.tv_sec) * 1000000000 + status.st_mtim.tv_nsec;
  return true;
}

std::string DateTimeText(std::int64_t seconds) {
  const auto time = static_cast<std::time_t>(seconds);
  std::tm local{};
  localtime_r(&time, &local);
  char buffer[32];
  std::strftime(buffer, sizeof buffer, "%m/%d/%Y %H:%M", &local);
  return buffer;
}

void RemoveFile(const std::string& path) {
  std::error_code ignored;
  std::filesystem::remove(path, ignored);
}

std::string BaseName(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

OrderRecovery::OrderRecovery(AppCore& core, const CurrentForm& current, OrderGrid& grid,
                             const LoadedOrderForm& form, OrderJournal& journal, QuantityUndo& undo,
                             QuantityRecorder& recorder)
    : core_(core),
      current_(current),
      grid_(grid),
      form_(form),
      journal_(journal),
      undo_(undo),
      recorder_(recorder) {}

bool OrderRecovery::JournalWaiting() const {
  const std::string path = JournalPathFor(current_.SavedOrderPath());
  return !path.empty() && FileExists(path) && ResolvePath(path) != journal_.SessionPath();
}

void OrderRecovery::SetAside(const std::string& path, const std::string& reason) {
  const std::size_t slash = path.find_last_of('/');
  // The set-aside file stays in the same directory. With no slash, npos plus one wraps to 0, so no
  // directory part is kept.
  const std::string aside = path.substr(0, slash + 1) + SetAsideJournalName(BaseName(path));
  std::error_code error;
  std::filesystem::rename(path, aside, error);
  // A journal that cannot be moved aside must still never be offered again.
  if (error) RemoveFile(path);
  core_.ui().Message(
      "Order Recovery",
      "The recovery journal of this order could not be used: " + reason + ". Nothing was recovered from it" +
          (error ? std::string(", and it was removed.") : ", and it was set aside as " + BaseName(aside) + "."),
      MsgIcon::Warning, MsgButtons::Ok);
  grid_.SetFocus();
}

void OrderRecovery::OfferRecovery() {
  // Recovery is offered only while the grid is visible, which a completed load leaves it.
  if (!grid_.Visible() || !JournalWaiting()) return;
  const std::string path = ResolvePath(JournalPathFor(current_.SavedOrderPath()));
  const std::string savedPath = ResolvePath(current_.SavedOrderPath());
  std::int64_t journalTime = 0, savedTime = 0;
  const bool haveSaved = FileExists(savedPath) && ModifiedAt(savedPath, savedTime);
  // A journal whose modification time cannot be read is left in place and nothing is shown.
  if (!ModifiedAt(path, journalTime)) return;
  // The order was saved after the journal's last change: it holds nothing unsaved.
  if (haveSaved && journalTime <= savedTime) {
    RemoveFile(path);
    return;
  }

  FileResult<std::string> bytes = ReadRegularFile(path, kLargestJournal);
  if (!bytes) return SetAside(path, "it cannot be read (" + bytes.error().description + ")");
  JournalContents contents;
  try {
    contents = DecodeJournal(*bytes);
  } catch (const RecordError& error) {
    // CutShort is reported as a cut-off write, and any other RecordError as damage.
    return SetAside(path, error.code() == RecordErrorCode::CutShort ? "it is cut short" : "it is damaged");
  }
  if (contents.FormName != TrimBlanks(form_.Header.FormName.Text()))
    return SetAside(path, "it was written for another order-form");

  // The last quantity of each row counts, in the order the rows were first changed.
  std::vector<RowQuantity> quantities;
  std::unordered_map<std::int32_t, std::size_t> byRow;
  for (const JournalEntry& entry : contents.Entries) {
    // Each entry's row must exist and hold the same product code; otherwise the whole journal is
    // set aside before anything is applied.
    if (entry.Row > grid_.RowCount() || grid_.Text(GridColumn::ProdCode, entry.Row) != entry.ProdCode)
      return SetAside(path, "it was written for another order-form");
    // emplace keeps a row's first position. For entries (row 5, 2), (row 9, 1), (row 5, 0), the
    // result is row 5 with 0, then row 9 with 1.
    const auto [found, added] = byRow.emplace(entry.Row, quantities.size());
    if (added)
      quantities.push_back({entry.Row, entry.Quantity});
    else
      quantities[found->second].quantity = entry.Quantity;
  }
  if (quantities.empty()) {
    RemoveFile(path);
    return;
  }

  const std::string count = std::to_string(quantities.size());
  // The saved order's time is in nanoseconds and is divided down to seconds. Without a saved
  // order, the journal's own begin time is shown.
  const std::string text =
      haveSaved ? "Recover the " + count + " quantities changed since the order was last saved on " +
                      DateTimeText(savedTime / 1000000000) + "?"
                : "Recover the " + count + " quantities changed since " + DateTimeText(contents.BegunAt) + "?";
  // Any answer but Yes deletes the old journal, so it is not offered again.
  if (core_.ui().Message("Recover Order", text, MsgIcon::Question, MsgButtons::YesNo) != MsgAnswer::Yes) {
    RemoveFile(path);
    grid_.SetFocus();
    return;
  }
  {
    // The Step exists only for the ApplyQuantities call, so the recovered quantities are recorded
    // under "Recovery" before the flush below.
    QuantityRecorder::Step step(recorder_, "Recovery");
    undo_.ApplyQuantities(quantities);
  }
  // The recovered changes begin this run's own journal, which takes the old one's
  // place; when none changed anything the old one has nothing left to offer.
  // A journal that could not be written keeps the old one, which still holds them.
  if (journal_.SessionPath().empty() || (journal_.Flush() && journal_.SessionPath() != path)) RemoveFile(path);
  grid_.SetFocus();
}
