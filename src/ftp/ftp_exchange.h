#pragma once
// The two Internet exchanges with the distributor's FTP server, run in the FTP
// window on the engine's operations: fetching the current order form (with its
// description file, the postage table and the customer's coupon file) and
// submitting the order as an order-transfer file.

#include <cstdint>
#include <string>

#include "customer/customer_info.h"
#include "ftp/ftp_engine.h"
#include "orderform/order_form.h"
#include "orderform/postage.h"
#include "transfer/order_transfer.h"

class FtpExchange {
 public:
  FtpExchange(FtpEngine& engine, CustomerInfo& customer, OrderForm& orderForm, OrderTransfer& transfer,
              PostageTables& postage)
      : engine_(engine),
        core_(engine.core()),
        customer_(customer),
        orderForm_(orderForm),
        transfer_(transfer),
        postage_(postage) {}

  // The job on entry (0 download, 1 submit) and the outcome on return:
  //   download: 0 nothing fetched, 1 the order form, 2 the form and its descriptions;
  //   submit:   1 not sent, 2 sent, 3 not sent but the newer form fetched, 4 with its descriptions.
  std::int16_t FtpStatus = 0;
  // The base name of the order form found on the server.
  std::string ServerFormName;
  // The exchange failed for a reason of the connection (unreachable, busy, log-on
  // refused, connection lost), not of the order, the server's files or the customer.
  bool LineFailed = false;
  // The FTP window is shown: the cancel dialog then opens at the top left, off its log.
  bool ftpWindowVisible = false;

  void ProcessFTP();
  bool DownloadOrderFormFtp();
  bool SubmitOrderFtp();

 private:
  enum class Opening { Failed, FormFound, NoForm };
  // Logs on, lists "/files/alt" and finds the order form in it (formFile).
  Opening OpeningSteps(std::string& formFile);
  // Fetches the order form (and the descriptions when the option is on), moving
  // FtpStatus to `fetched` and one more with the descriptions.
  bool FetchOrderForm(const std::string& formFile, std::int16_t fetched);
  void RefreshCoupon();
  // An unexpected error in an exchange: disconnects and says so; false.
  bool ReportRunTimeError();
  bool CouponApplied() const;
  void Warn(const std::string& title, const std::string& text);
  // Ends an exchange that has told the customer what there was to tell (or was
  // declined): disconnects, and no FTP error follows; false.
  bool EndQuietly();
  // The same after a warning box.
  bool EndWithWarning(const std::string& title, const std::string& text);
  bool Cancelled() const { return core_.feedback.CancelRequested; }
  // Records a failure of the connection; false when the customer cancelled instead.
  bool FailedOnTheLine();

  FtpEngine& engine_;
  AppCore& core_;
  CustomerInfo& customer_;
  OrderForm& orderForm_;
  OrderTransfer& transfer_;
  PostageTables& postage_;
};
