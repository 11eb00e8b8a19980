#pragma once
// The two Internet exchanges with the distributor's FTP server, run in the FTP
// window on the engine's operations: fetching the current order form (with its
// description file, the postage table and the customer's coupon file) and
// submitting the order as an order-transfer file. They are the Internet link the
// download and the order placement hand their job to.

#include <cstdint>
#include <optional>
#include <string>

#include "customer/customer_info.h"
#include "ftp/ftp_engine.h"
#include "host/internet_link.h"
#include "orderform/order_form.h"
#include "orderform/postage.h"
#include "transfer/order_transfer.h"

class FtpExchange : public InternetLink {
 public:
  FtpExchange(FtpEngine& engine, CustomerInfo& customer, OrderForm& orderForm, OrderTransfer& transfer,
              PostageTables& postage)
      : engine_(engine),
        core_(engine.core()),
        customer_(customer),
        orderForm_(orderForm),
        transfer_(transfer),
        postage_(postage) {}

  // The job on entry and the outcome on return.
  FtpStatusCode FtpStatus = FtpStatusCode::DownloadJob;

  // InternetLink: runs the job in the FTP window, loaded for the exchange and shown
  // when the settings ask for it; the outcome is FtpStatus.
  FtpStatusCode ProcessFTP(FtpStatusCode job) override;
  // The base name of the order form found on the server.
  std::string ServerFormName() const override { return serverFormName_; }
  // The exchange failed for a reason of the connection (unreachable, busy, log-on
  // refused, connection lost), not of the order, the server's files or the customer.
  bool LineFailed() const override { return lineFailed_; }

  bool DownloadOrderFormFtp();
  bool SubmitOrderFtp();

 private:
  // The job FtpStatus names, with the message of a failure.
  void RunExchange();
  enum class Opening { Failed, FormFound, NoForm };
  // Logs on, lists "/files/alt" and finds the order form in it (formFile).
  Opening OpeningSteps(std::string& formFile);
  struct ServerForm {
    std::string file;        // "1998_07.PR_"
    std::string monthLabel;  // "JUL 98"
  };
  // The opening both exchanges share: the steps above and the month of the form found
  // (a name without one throws). Nothing when the exchange ended there, after the
  // warning `noFormTitle` with `noFormText` when the server holds no order form.
  std::optional<ServerForm> FindServerForm(const std::string& noFormTitle, const std::string& noFormText);

  // The phases of SubmitOrderFtp after the shared opening.
  // An order of an older month than the server's form is not sent: the customer may
  // fetch the newer form instead. Always false (the order was not sent).
  bool RefuseOutOfDateOrder(const ServerForm& form);
  // Builds the order-transfer file at `transferFile`.
  bool BuildTransferFile(std::string& transferFile);
  bool ListOrdersDirectory();
  // Sends the transfer file under the first of 20 names the server accepts, renaming
  // it locally to each name tried (`transferFile` follows it).
  bool SendUnderFreeName(std::string& transferFile);
  // Fetches the order form (and the descriptions when the option is on), moving
  // FtpStatus to `formFetched`, then to `descriptionsFetched` with the descriptions.
  bool FetchOrderForm(const std::string& formFile, FtpStatusCode formFetched, FtpStatusCode descriptionsFetched);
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
  std::string serverFormName_;
  bool lineFailed_ = false;
  // The FTP window is shown: the cancel dialog then opens at the top left, off its log.
  bool ftpWindowVisible_ = false;
};
