#include "orderform/order_journal.h"

#include <ctime>
#include <filesystem>
#include <system_error>

#include "base/file_io.h"
#include "base/paths.h"
#include "base/record_error.h"
#include "base/temporary_files.h"
#include "base/text.h"
#include "orderform/order_journal_format.h"

std::string JournalPathFor(const std::string& savedOrderPath) {
  if (savedOrderPath.empty()) return {};
  const std::size_t slash = savedOrderPath.find_last_of('/');
  const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
  return savedOrderPath.substr(0, nameStart) + JournalNameBeside(savedOrderPath.substr(nameStart));
}

OrderJournal::OrderJournal(AppCore& core, const LoadedOrderForm& form) : core_(core), form_(form) {}

void OrderJournal::QuantityChanged(int row, const std::string& prodCode, std::int16_t quantity) {
  if (!Enabled) return;
  if (sessionPath_.empty()) {
    const std::string path = JournalPathFor(core_.paths.SavedOrderPath);
    const std::string formName = TrimBlanks(form_.Header.FormName.Text());
    if (path.empty() || formName.size() > kLongestJournalFormName) return;
    sessionPath_ = path;
    pending_ = JournalHeaderBytes(formName, static_cast<std::int64_t>(std::time(nullptr)));
    fileBegun_ = false;
  }
  AppendJournalEntry(pending_, row, prodCode, quantity);
}

void OrderJournal::Tick() {
  if (!form_.OrderChanged) {
    Discard();
    return;
  }
  Flush();
}

bool OrderJournal::Flush() {
  if (sessionPath_.empty() || pending_.empty()) return true;
  // The journal begins whole and owner-only; after that each flush only appends.
  const FileResult<void> written = fileBegun_ ? WriteToFile(sessionPath_, pending_, WriteMode::Append)
                                              : ReplaceFileAtomically(sessionPath_, pending_, true);
  if (!written) {
    core_.feedback.ReportSkippedStep("write the order's recovery journal", written.error().description);
    return false;
  }
  fileBegun_ = true;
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
  fileBegun_ = false;
}
