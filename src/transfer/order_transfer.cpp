/*
 * Builds the order-transfer file and runs the File menu command that leaves it in the program
 * directory. The command refuses, in this order: when no grid is visible, for a new account, for a
 * shipping frequency that must be monthly, when the form is not made current, and when the
 * customer record is not ready. It then asks for confirmation when verify is set, saves a changed
 * order, has BuildOrderTransferFile write the customer record and the saved order to the temporary
 * file, and renames that file to the name TransferFileName gives. Each refusal and error is shown
 * through the core's UI, and CreateOrderTransferFile turns any exception left over into one
 * program-error message.
 */
#include "transfer/order_transfer.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>

#include "base/file_io.h"
#include "base/text.h"
#include "orderform/saved_order.h"

namespace {

constexpr const char* kChangeBeforeSending = "\r\n\r\nPlease change this before sending your order.";

bool IsUspsState(const std::string& state) {
  for (const char* usps : {"AE", "AP", "PR", "HI", "AK", "GU", "AS", "FM", "MH", "MP", "PW"})
    if (state == usps) return true;
  return false;
}

}  // namespace

std::string TransferFileName(std::int32_t accNum, int sequence, const std::string& formName) {
  // The zeros in front give substr at least five digits to take. llabs of the widened value also
  // copes with a negative number and with the lowest int32 value, so -1234 gives "000001234" and
  // then "01234".
  const std::string account = "00000" + std::to_string(std::llabs(static_cast<long long>(accNum)));
  char sequenceText[8];
  // Only the last two digits are kept and padded: 1 gives "01", and 123 gives "23".
  std::snprintf(sequenceText, sizeof sequenceText, "%02d", sequence % 100);
  std::string extension;
  // A form name shorter than 4 characters gives an empty extension, and a name of 4 or 5
  // characters gives only its 4th character; substr takes what there is, so a 6-character name
  // adds just its 6th.
  if (formName.size() >= 4) extension += formName[3];
  if (formName.size() >= 6) extension += formName.substr(5, 2);
  return account.substr(account.size() - 5) + "_" + sequenceText + "." + extension;
}

std::optional<std::string> ShipFreqRefusal(const CustomerRecord& record, int shipFreq) {
  // Only the frequencies 2 and 4 are checked; any other value passes.
  if (shipFreq != 2 && shipFreq != 4) return std::nullopt;
  // The country is tested first, so a non-USA order gets the non-USA text even when its state is
  // in the USPS list.
  if (record.ShipCountry != "USA")
    return std::string("The shipping frequency must be once-a-month for non-USA orders.") + kChangeBeforeSending;
  // A ship code starting with 'U' also counts as USPS; rfind at position 0 tests only the start.
  if (IsUspsState(record.ShipState) || record.ShipCode.rfind('U', 0) == 0)
    return std::string("The shipping frequency must be once-a-month for USPS orders.") + kChangeBeforeSending;
  return std::nullopt;
}

bool ConfirmCurrentForm(AppCore& core, CurrentForm& current) {
  if (current.IsLoadedFormCurrent()) return true;
  const MsgAnswer answer = core.ui().Message(
      "Order Not Current",
      "The order loaded is not marked as the current form. Do you wish to mark this order as the current form?",
      MsgIcon::Question, MsgButtons::YesNoCancel);
  // Yes marks the form current and goes on, No explains and stops, and Cancel stops without a
  // word.
  if (answer == MsgAnswer::Cancel) return false;
  if (answer == MsgAnswer::No) {
    core.ui().Message("Order Not Current",
                      "Please open the current order-form before sending your order. Contact Quarnwick at (555) "
                      "014-2870 if you would like assistance.",
                      MsgIcon::Information, MsgButtons::Ok);
    return false;
  }
  current.MarkLoadedFormCurrent();
  return true;
}

bool OrderTransfer::BuildOrderTransferFile(std::optional<OrderSentMarker> sentMarker) {
  const std::string tempPath = TempFilePath();
  std::error_code ignored;
  std::string description;
  try {
    // An old temporary file is removed first, and again in the failure path below; the removal's
    // own error is ignored.
    std::filesystem::remove(tempPath, ignored);
    std::string bytes;
    // The customer record's bytes come first in the buffer and the saved order's bytes are
    // appended after them.
    customer_.PutCustomerRecord(bytes);
    const std::string& savedOrderPath = orderForm_.Current().SavedOrderPath();
    if (!FileExists(savedOrderPath)) {
      // A form without a saved order yet: the file is created empty, as opening it for writing would.
      if (const FileResult<void> created = ReplaceFileAtomically(savedOrderPath, ""); !created)
        throw FileFailure(created.error());
    }
    // 64u << 20 is 64 MiB, the limit passed to the read of the saved order.
    std::string savedOrder = ReadRegularFile(savedOrderPath, 64u << 20).TakeOrThrow();
    if (sentMarker) {
      // The marker goes into a copy of the form's in-memory header, and SavedOrderWithHeader
      // applies that header to the bytes just read.
      SavedOrderHeader marked = orderForm_.Form().SavedHeader;
      marked.OrderSent = *sentMarker;
      savedOrder = SavedOrderWithHeader(savedOrder, marked);
    }
    bytes += savedOrder;
    // The record holds the customer's card data: readable by the owner only.
    if (const FileResult<void> written = ReplaceFileAtomically(tempPath, bytes, /*ownerOnly=*/true); !written)
      throw FileFailure(written.error());
    return true;
  } catch (const std::exception& error) {
    // Each std::exception thrown in the try, including the FileFailure from a failed read or
    // write, ends here and gives its what() text as the description.
    description = error.what();
  }
  std::filesystem::remove(tempPath, ignored);
  // The cancel dialog is closed before the warning is shown.
  core_.feedback.CloseCancelDialog();
  core_.ui().Message("Create Order-File Error",
                     "A program error occurred while creating an order-form file for transfer. (Error: " +
                         description + ")." + kTechSupportSuffix,
                     MsgIcon::Warning, MsgButtons::Ok);
  return false;
}

// Exceptions thrown after BuildOrderTransferFile, such as from the throwing rename or from writing
// the customer file, end in this generic warning; their text is not shown.
void OrderTransfer::CreateOrderTransferFile(bool verify) {
  try {
    CreateOrderTransferFileSteps(verify);
  } catch (const std::exception&) {
    core_.ui().Message(
        "Program Error",
        std::string("A program error occurred while creating the order-transfer file.") + kTechSupportSuffix,
        MsgIcon::Warning, MsgButtons::Ok);
  }
}

void OrderTransfer::CreateOrderTransferFileSteps(bool verify) {
  Ui& ui = core_.ui();
  CustomerRecord& record = customer_.record;
  auto refuse = [&ui](const std::string& title, const std::string& text) {
    ui.Message(title, text, MsgIcon::Information, MsgButtons::Ok);
  };
  if (!grid_.Visible()) {
    refuse("Create File Message",
           "No order-file is loaded. Please choose File Open/Open Current from the menu to load an order-form.");
    return;
  }
  // Any nonzero NewAccount means a first-time order, which has no account number for the file
  // name.
  if (record.NewAccount != 0) {
    refuse("Create File Message", "For first-time orders, please contact Quarnwick for an account number.");
    return;
  }
  if (const auto refusal = ShipFreqRefusal(record, orderForm_.Form().SavedHeader.ShipFreq)) {
    refuse("Send Order Message", *refusal);
    return;
  }
  if (!ConfirmCurrentForm(core_, orderForm_.Current())) return;
  // A record that is not ready opens the customer window, marks the info incomplete and creates
  // nothing.
  if (!customer_.CheckOrderReadiness(ReadinessCaller::Elsewhere)) {
    customerWindow_.ShowCustomerInfo();
    customer_.SetCustomerInfoComplete(false);
    return;
  }
  if (verify &&
      ui.Message(
          "Verify File Creation",
          "This function will create an order-transfer file that can be manually sent to Quarnwick.\r\n\r\n"
          "This method should only be used in an emergency. Normally, you should use the \"Send\" button to "
          "transfer your order.\r\n\r\nDo you want to create this file?",
          MsgIcon::Question, MsgButtons::YesNo) != MsgAnswer::Yes)
    return;
  // BuildOrderTransferFile reads the saved order from disk, so an unsaved change is saved first;
  // if the save fails, the command stops.
  if (orderForm_.OrderChanged() && !orderForm_.SaveOrder()) return;
  if (!BuildOrderTransferFile()) return;

  // The sequence is always 1 here, so making the file again for the same account and form replaces
  // the earlier one.
  const std::string target =
      core_.paths.ProgramDir + TransferFileName(record.AccNum, 1, orderForm_.Current().CurrentFormName());
  std::filesystem::rename(TempFilePath(), target);  // replaces a file of that name
  refuse("File Creation Successful", "The file \"" + target +
                                         "\" was successfully created.\r\n\r\nYou can now send this file to \"" +
                                         core_.settings.SupportEmail() + "\" as an email file attachment.");

  // The new-address switches are cleared once a file is made, and the customer file is written so
  // they stay off.
  if (record.NewShipAddress || record.NewMailAddress || record.NewBillAddress) {
    record.NewShipAddress = record.NewMailAddress = record.NewBillAddress = 0;
    customer_.WriteCustomerFile();
    refuse("New Address Info",
           "New address switches were turned off. If you need to create this file again, be sure to mark any new "
           "addresses as \"New/Changed\" again on the Customer Information screen.");
  }
}
