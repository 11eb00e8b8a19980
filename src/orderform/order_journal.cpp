/*
 * Keeps the recovery journal of an order that has unsaved quantity changes. QuantityChanged
 * encodes each change into a pending buffer and records the row's last quantity. Flush writes that
 * buffer to the file, and Discard deletes the file and resets the session. The first change of a
 * session picks the path and builds the header, so the first flush writes the header and the first
 * records together. Tick calls Flush while the form still has unsaved changes, and Discard once it
 * has none.
 */
#include "orderform/order_journal.h"

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <system_error>

#include "base/file_io.h"
#include "base/paths.h"
#include "base/record_error.h"
#include "base/temporary_files.h"
#include "base/text.h"
#include "orderform/order_journal_format.h"

// Only the part after the last slash is renamed. For "orders/A.ORD", nameStart is 7, so "orders/"
// is kept and JournalNameBeside gets "A.ORD".
std::string JournalPathFor(const std::string& savedOrderPath) {
  if (savedOrderPath.empty()) return {};
  const std::size_t slash = savedOrderPath.find_last_of('/');
  const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
  return savedOrderPath.substr(0, nameStart) + JournalNameBeside(savedOrderPath.substr(nameStart));
}

OrderJournal::OrderJournal(AppCore& core, const CurrentForm& current, const LoadedOrderForm& form)
    : core_(core), current_(current), form_(form) {}

void OrderJournal::QuantityChanged(int row, std::string_view prodCode, std::int16_t quantity) {
  if (!Enabled) return;
  // An empty session path means no journal has begun since the last Discard. If there is no
  // saved-order path, or the form name is too long for the header, the change is dropped and the
  // next change tries again.
  if (sessionPath_.empty()) {
    const std::string path = JournalPathFor(current_.SavedOrderPath());
    const std::string formName = TrimBlanks(form_.Header.FormName.Text());
    if (path.empty() || formName.size() > kLongestJournalFormName) return;
    sessionPath_ = path;
    header_ = JournalHeaderBytes(formName, static_cast<std::int64_t>(std::time(nullptr)));
    pending_ = header_;
    fileBegun_ = false;
    fileBytes_ = 0;
  }
  AppendJournalEntry(pending_, row, prodCode, quantity);
  if (row < 1) return;
  const auto index = static_cast<std::size_t>(row);
  if (index >= last_.size()) last_.resize(index + 1);
  LastQuantity& last = last_[index];
  // A quantity of -1 marks a row not changed yet, so rowsChanged_ counts each row once, however
  // often it changes.
  if (last.quantity < 0) ++rowsChanged_;
  last.quantity = quantity;
  last.prodCode.fill(' ');
  std::copy_n(prodCode.begin(), std::min(prodCode.size(), last.prodCode.size()), last.prodCode.begin());
}

std::string OrderJournal::RewrittenJournal() const {
  std::string bytes = header_;
  bytes.reserve(header_.size() + rowsChanged_ * kJournalRecordSize);
  for (std::size_t row = 1; row < last_.size(); ++row)
    if (last_[row].quantity >= 0)
      AppendJournalEntry(bytes, static_cast<std::int32_t>(row),
                         std::string_view(last_[row].prodCode.data(), last_[row].prodCode.size()),
                         last_[row].quantity);
  return bytes;
}

void OrderJournal::Tick() {
  if (!form_.OrderChanged()) {
    Discard();
    return;
  }
  Flush();
}

bool OrderJournal::Flush() {
  if (sessionPath_.empty() || pending_.empty()) return true;
  const std::uint64_t appended = fileBytes_ + pending_.size();
  const std::uint64_t needed = header_.size() + rowsChanged_ * kJournalRecordSize;
  // A rewrite needs both conditions: the file after this append must exceed kRewriteAbove, and it
  // must be more than twice its compacted size. With 1000 changed rows the compacted file is the
  // header plus 16000 bytes, so a 900 KB file is still only appended to.
  const bool rewrite = appended > std::max<std::uint64_t>(kRewriteAbove, 2 * needed);
  // The journal begins whole and owner-only, and so is it rewritten; in between each
  // flush only appends.
  const std::string rewritten = rewrite ? RewrittenJournal() : std::string();
  const FileResult<void> written = rewrite       ? ReplaceFileAtomically(sessionPath_, rewritten, true)
                                   : !fileBegun_ ? ReplaceFileAtomically(sessionPath_, pending_, true)
                                                 : WriteToFile(sessionPath_, pending_, WriteMode::Append);
  // On failure pending_ is kept, and the next Flush writes the same bytes again with anything
  // added since.
  if (!written) {
    core_.feedback.ReportSkippedStep("write the order's recovery journal", written.error().description);
    return false;
  }
  fileBegun_ = true;
  fileBytes_ = rewrite ? rewritten.size() : appended;
  bytesWritten_ += pending_.size();
  pending_.clear();
  return true;
}

void OrderJournal::Discard() {
  if (!sessionPath_.empty() && fileBegun_) {
    std::error_code ignored;
    std::filesystem::remove(sessionPath_, ignored);
  }
  sessionPath_.clear();
  std::string().swap(pending_);
  std::vector<LastQuantity>().swap(last_);
  rowsChanged_ = 0;
  fileBegun_ = false;
  fileBytes_ = 0;
}
