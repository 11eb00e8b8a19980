#include "customer/customer_info.h"

#include <filesystem>

#include "base/file_io.h"
#include "customer/customer_file_format.h"
#include "customer/readiness.h"
#include "customer/scrambler.h"

std::string CustomerInfo::CustomerFilePath() const { return ResolvePath(core_.paths.CustomerFilePath); }

CustomerFileOutcome CustomerInfo::ReadCustomerFile() {
  Ui& ui = core_.ui();
  ui.SetBusyPointer(true);
  const std::string path = CustomerFilePath();
  if (!FileExists(path)) {
    ui.SetBusyPointer(false);
    return CustomerFileOutcome::NoUsableFile;
  }

  const FileResult<std::string> read = ReadWholeFile(path);
  if (!read && read.error().step == FileError::Step::Open) {
    ui.SetBusyPointer(false);
    ui.Message("File Open Error",
               "An error occurred while opening the customer information file. (Error description: " +
                   read.error().description + ")" + kRetrySupportSuffix,
               MsgIcon::Warning, MsgButtons::Ok);
    return CustomerFileOutcome::Stop;
  }

  // The record is decoded into a record of its own and taken only when it is whole,
  // so that nothing of a damaged file (a password above all) outlives the rebuild.
  // A file opened but not read counts as damaged, like one that does not decode.
  bool readable = false;
  CustomerRecord loaded;
  const std::string bytes = read ? *read : std::string();
  if (read) {
    try {
      DecodeCustomerRecord(bytes, loaded);
      readable = true;
    } catch (const RecordError&) {
    }
  }

  if (!readable) {
    ui.SetBusyPointer(false);
    const MsgAnswer answer =
        ui.Message("File Read Error",
                   "An error occurred while reading the customer information file. The file may be corrupted. "
                   "Would you like to delete the file and rebuild it?",
                   MsgIcon::Warning, MsgButtons::YesNo);
    if (answer != MsgAnswer::Yes) return CustomerFileOutcome::Stop;
    // When the damaged file cannot be deleted, a rebuilt record could not replace it
    // either, so the customer would type everything in vain: stop instead.
    if (!DeleteCustomerFile()) return CustomerFileOutcome::Stop;
    ClearCustomerRecord();
    return CustomerFileOutcome::NoUsableFile;
  }

  const char versionInFile = bytes.empty() ? '\0' : bytes[0];
  record = std::move(loaded);
  if (versionInFile != '2') WriteCustomerFile();
  ui.SetBusyPointer(false);
  return CustomerFileOutcome::Loaded;
}

void CustomerInfo::PutCustomerRecord(std::string& out) const {
  const int second = dates_.Now().second;
  const auto scrambleStart = static_cast<std::int16_t>(second >= 1 && second <= 59 ? second : kFixedScrambleStart);
  out += EncodeCustomerRecord(record, scrambleStart);
}

bool CustomerInfo::WriteCustomerFile() {
  Ui& ui = core_.ui();
  ui.SetBusyPointer(true);
  std::string description;
  std::string bytes;
  try {
    PutCustomerRecord(bytes);
  } catch (const RecordError& error) {
    description = error.what();
  }
  if (description.empty()) {
    // The file holds card data: readable and writable by the owner only.
    const FileResult<void> written = ReplaceFileAtomically(CustomerFilePath(), bytes, /*ownerOnly=*/true);
    if (!written) description = written.error().description;
  }
  ui.SetBusyPointer(false);
  if (!description.empty()) {
    ui.Message("File Write Error",
               std::string("An error occurred while writing the customer information file.") + kTechSupportSuffix +
                   " (Error description: " + description + ")",
               MsgIcon::Warning, MsgButtons::Ok);
    return false;
  }
  customerFileStatus_ = CustomerFileOutcome::Loaded;
  return true;
}

void CustomerInfo::ClearCustomerRecord() {
  const char version = record.Version;
  record = CustomerRecord{};
  record.Version = version;
}

bool CustomerInfo::DeleteCustomerFile() {
  std::error_code error;
  std::filesystem::remove(CustomerFilePath(), error);
  if (!error) return true;
  core_.ui().Message("File Delete Error",
                     std::string("An error occurred while deleting the customer information file.") +
                         kTechSupportSuffix + " (Error description: " + error.message() + ")",
                     MsgIcon::Warning, MsgButtons::Ok);
  return false;
}

bool CustomerInfo::CheckOrderReadiness(ReadinessCaller InWindow) {
  return ::CheckOrderReadiness(
      core_.ui(), record, dates_.Now(), InWindow,
      InWindow != ReadinessCaller::Elsewhere ? focusInCustomerWindow : std::function<void(CustomerControl)>{});
}
