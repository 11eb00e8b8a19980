#pragma once
// The customer's message to a department of the distributor, kept in the message
// file "EMail.TXT" until the host has confirmed it: an ATTN, a FROM and a PHONE line,
// then the message text, every line ended by CR LF, in the ANSI code page.

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "base/app_core.h"
#include "base/file_io.h"
#include "customer/customer_record.h"

// The departments of the Attention list, in list order; the first is chosen when
// the window opens.
inline constexpr std::array<const char*, 7> kDepartments{
    "Customer Service",
    "QuarWords (Worlds of Quarnwick Letters Page)",
    "Worlds of Quarnwick Department",
    "Product Selection Department",
    "Order Packing & Shipping Department",
    "Computer Department",
    "General Manager",
};

// What the message window holds: the department and the text, its lines joined by CR LF.
struct StoredMessage {
  std::string department;
  std::string text;
};

// "Account # 1234 - Mary Smith", or "(New Customer) - Mary Smith" without an account
// number; a middle name stands between the first and the last name.
std::string SenderLine(const CustomerRecord& customer);

// The bytes of the message file. Line ends inside the text, whatever they were,
// become CR LF.
std::string FormatMessageFile(const StoredMessage& message, const CustomerRecord& customer);
// The department and text of a message file; nothing when its first line does not
// start with "ATTN:".
std::optional<StoredMessage> ParseMessageFile(std::string_view bytes);
// True when the text holds nothing but blanks and line breaks: nothing to send.
bool IsEmptyMessage(std::string_view text);

// The message file of the program directory.
class MessageFile {
 public:
  MessageFile(AppCore& core, const CustomerRecord& customer);

  bool Exists() const;
  // Stores the message, replacing a waiting one through a temporary file, so a failed
  // write leaves the old file whole. An empty text removes the file and stores
  // nothing. False after a failure that was reported.
  bool WriteMessageFile(const StoredMessage& message);
  // The waiting message; nothing when there is none, when the file is not a message
  // file, or after a read error that was reported.
  std::optional<StoredMessage> ReadMessageFile();
  // Removes a waiting message; success when none is left.
  FileResult<void> DeleteMessageFile();
  // Cancel's removal of a waiting message: false after telling the customer that it
  // could not be removed and is still waiting.
  bool DiscardMessageFile();
  // The file's bytes as they are sent. Throws FileFailure.
  std::string ReadMessageBytes() const;

 private:
  const std::string& Path() const;

  AppCore& core_;
  const CustomerRecord& customer_;
};
