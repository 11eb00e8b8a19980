/*
 * Turns the message window's department and text into the message file's bytes and back, and
 * stores, reads and removes that file, showing a warning through the core's UI when a store, read
 * or removal fails. FormatMessageFile builds the ATTN, FROM and PHONE header from the customer
 * record and makes every line end CR LF. ParseMessageFile keeps only the department and the lines
 * after the third, because the other two come from the customer record again on each store.
 * MessageFile looks up its path in the core's paths on every call.
 */
#include "transfer/message_file.h"

#include <filesystem>
#include <system_error>

#include "base/file_io.h"
#include "base/paths.h"
#include "base/text.h"

namespace {

// A message is typed by hand; anything larger is not a message file.
constexpr std::size_t kMaxMessageBytes = 16 * 1024 * 1024;

}  // namespace

// An AccNum of 0 counts as no account number; trailing blanks are trimmed after the middle name,
// so an empty middle name does not leave extra blanks before the last name.
std::string SenderLine(const CustomerRecord& customer) {
  std::string sender = customer.AccNum != 0 ? "Account # " + std::to_string(customer.AccNum) : "(New Customer)";
  sender = TrimTrailingBlanks(sender + " - " + customer.FirstName + " " + customer.MidName);
  return sender + " " + customer.LastName;
}

std::string FormatMessageFile(const StoredMessage& message, const CustomerRecord& customer) {
  std::string file = "ATTN:  " + message.department + "\r\n";
  file += "FROM:  " + SenderLine(customer) + "\r\n";
  file += "PHONE: " + customer.HomeFone + "   " + customer.WorkFone + "\r\n";
  const std::string& text = message.text;
  // A lone CR, a lone LF and a CR LF pair each become one CR LF: "a\nb\r\nc" gives "a\r\nb\r\nc",
  // and the CR LF added after the loop ends the last line.
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\r' || c == '\n') {
      file += "\r\n";
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else {
      file += c;
    }
  }
  return file + "\r\n";
}

std::optional<StoredMessage> ParseMessageFile(std::string_view bytes) {
  const std::vector<std::string> lines = SplitTextLines(bytes);
  // A first line shorter than five characters does not compare equal, so it is not a message file
  // either.
  if (lines.empty() || lines[0].compare(0, 5, "ATTN:") != 0) return std::nullopt;
  StoredMessage message;
  // The department starts at offset 7, after "ATTN:" and the two blanks FormatMessageFile writes;
  // a first line of 7 characters or fewer gives an empty department.
  message.department = lines[0].size() > 7 ? lines[0].substr(7) : "";
  // The FROM and PHONE lines are made afresh from the customer record on every store.
  for (std::size_t i = 3; i < lines.size(); ++i) {
    // Lines from the fourth on are joined with CR LF between them and none after the last; a file
    // of three lines or fewer gives an empty text.
    if (i > 3) message.text += "\r\n";
    message.text += lines[i];
  }
  return message;
}

// An empty text counts as empty too, since nothing in it is found.
bool IsEmptyMessage(std::string_view text) { return text.find_first_not_of(" \t\r\n") == std::string_view::npos; }

MessageFile::MessageFile(AppCore& core, const CustomerRecord& customer) : core_(core), customer_(customer) {}

const std::string& MessageFile::Path() const { return core_.paths.MessageFilePath; }

bool MessageFile::Exists() const { return FileExists(Path()); }

FileResult<void> MessageFile::DeleteMessageFile() {
  std::error_code error;
  std::filesystem::remove(ResolvePath(Path()), error);
  // Success is judged by whether the file is still there, not by the error code, so a file that
  // was already gone counts as removed.
  if (!Exists()) return {};
  // A file that is still there although remove reported no error is reported as io_error.
  if (!error) error = std::make_error_code(std::errc::io_error);
  return FileError{error.value(), error.message(), FileError::Step::Write};
}

bool MessageFile::DiscardMessageFile() {
  const FileResult<void> removed = DeleteMessageFile();
  if (removed) return true;
  core_.ui().Message(
      "File Write Error",
      "The waiting message could not be discarded: the E-Mail message file cannot be removed (Error "
      "description: " +
          removed.error().description +
          "). The message is still waiting and goes with your next exchange with Quarnwick." + kTechSupportSuffix,
      MsgIcon::Warning, MsgButtons::Ok);
  return false;
}

bool MessageFile::WriteMessageFile(const StoredMessage& message) {
  std::string failure;
  if (IsEmptyMessage(message.text)) {
    std::error_code error;
    // Removing a file that is not there sets no error, so an empty message with no waiting file
    // succeeds.
    std::filesystem::remove(ResolvePath(Path()), error);
    if (!error) return true;
    failure = error.message();
  } else {
    const FileResult<void> written =
        ReplaceFileAtomically(ResolvePath(Path()), FormatMessageFile(message, customer_));
    if (written) return true;
    failure = written.error().description;
  }
  // Both failures, the removal and the replacing write, end in this one warning with their own
  // description.
  core_.ui().Message("File Write Error",
                     "An error occurred while writing to the E-Mail message file. (Error description: " + failure +
                         ")" + kTechSupportSuffix,
                     MsgIcon::Warning, MsgButtons::Ok);
  return false;
}

std::optional<StoredMessage> MessageFile::ReadMessageFile() {
  if (!Exists()) return std::nullopt;
  FileResult<std::string> bytes = ReadRegularFile(ResolvePath(Path()), kMaxMessageBytes);
  if (!bytes) {
    core_.ui().Message("File Read Error",
                       "An error occurred while trying to read the message file. (Error: " +
                           bytes.error().description + ")" + kTechSupportSuffix,
                       MsgIcon::Warning, MsgButtons::Ok);
    return std::nullopt;
  }
  // A file that reads but does not start with "ATTN:" gives nothing, with no warning.
  return ParseMessageFile(*bytes);
}

std::string MessageFile::ReadMessageBytes() const {
  // Unlike ReadMessageFile, this shows no warning and does not check that the file exists first:
  // any failure reaches the caller as the exception TakeOrThrow throws.
  return ReadRegularFile(ResolvePath(Path()), kMaxMessageBytes).TakeOrThrow();
}
