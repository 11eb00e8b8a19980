#pragma once
// The order-transfer file: the customer record followed by the saved order, one
// placed order in one file. The FTP submission uploads it; the File menu command
// leaves it in the program directory for the customer to e-mail.

#include <cstdint>
#include <optional>
#include <string>

#include "base/app_core.h"
#include "base/temporary_files.h"
#include "customer/customer_info.h"
#include "customer/customer_info_window.h"
#include "orderform/grid.h"
#include "orderform/order_form.h"

// The name of a transfer file: the account's last 5 digits (zeros in front), "_",
// the two-digit sequence, ".", and the 4th, 6th and 7th characters of the order-form
// base name (the year's last digit and the month): 1234, 1, "1998_07" give
// "01234_01.807".
std::string TransferFileName(std::int32_t accNum, int sequence, const std::string& formName);

// The refusal of a twice-a-month or weekly order that must ship once a month: the
// whole message (titled "Send Order Message"), or nothing when the order may go.
std::optional<std::string> ShipFreqRefusal(const CustomerRecord& record, int shipFreq);

// Asks to mark the loaded form as the current one when it is not ("Order Not
// Current"); true when the command may go on (the form is, or was just made, current).
bool ConfirmCurrentForm(AppCore& core, CurrentForm& current);

class OrderTransfer {
 public:
  OrderTransfer(AppCore& core, CustomerInfo& customer, OrderForm& orderForm, const OrderGrid& grid,
                CustomerInfoWindow& customerWindow)
      : core_(core), customer_(customer), orderForm_(orderForm), grid_(grid), customerWindow_(customerWindow) {}

  // Writes "~TEMPORD.TMP" in the program directory; false after an error, which has
  // been shown. With a sent marker, the saved order goes with that marker in its
  // header while the file on disk keeps its own.
  bool BuildOrderTransferFile(std::optional<OrderSentMarker> sentMarker = std::nullopt);
  // The File menu command "Create Order-Transfer File" (mnuFileCreateTransfer).
  // Without `verify` it does not ask "Verify File Creation": the offer after a
  // failed Send to Quarnwick has asked already.
  void CreateOrderTransferFile(bool verify = true);

  std::string TempFilePath() const { return core_.paths.ProgramDir + kOrderTransferTempName; }

 private:
  void CreateOrderTransferFileSteps(bool verify);

  AppCore& core_;
  CustomerInfo& customer_;
  OrderForm& orderForm_;
  const OrderGrid& grid_;
  CustomerInfoWindow& customerWindow_;
};
