#pragma once
// Download New: the month's order form with everything that belongs to it (the
// postage and zone tables when newer ones exist, the compressed order form, the
// compressed descriptions, the account balance and the offered coupon), made the
// current form and loaded. Over the modem the files are streamed to disk as they
// arrive, verified by their check values and expanded.

#include <cstdint>
#include <string>

#include "base/app_core.h"
#include "customer/customer_record.h"
#include "host/account.h"
#include "host/host_session.h"
#include "host/internet_link.h"
#include "host/link_outcome.h"
#include "host/pending_message.h"
#include "modem/modem_link.h"
#include "orderform/order_form.h"
#include "orderform/postage.h"

class OrderFormDownload {
 public:
  OrderFormDownload(AppCore& core, ModemLink& link, HostSession& session, HostAccount& account,
                    const CustomerRecord& customer, PostageTables& postage, OrderForm& orderForm,
                    PendingMessage& pendingMessage, InternetLink& internet);

  // The base name of the order form fetched last (from the host's file header).
  std::string ServerFormName;

  enum class FileKind { Order, Description };

  // The command of Order > Download New from Quarnwick, over the link the settings choose.
  LinkOutcome DownloadOrderForm();
  // The download, past the command's questions, over one link.
  LinkOutcome DownloadOver(Link link);
  // The modem exchange once the session is open; also run by the order placement
  // when the host reports the order's form out of date.
  void DownloadCurrentOrderForm();
  // True when the description file was received, verified and expanded; on false
  // the line is closed and the customer was told (or cancelled).
  bool DownloadDescriptions();
  // As WaitForReply, but moves the file data to DownloadTargetPath while they arrive:
  // the receive buffer never holds much more than 2000 characters and one read.
  // True when the end keyword came and the last piece was written.
  bool ReceiveFileStreaming(const std::string& text, const std::string& endKeyword, int attempts,
                            int timeoutSeconds, FileKind kind);
  // Moves the file data held in the receive buffer to the end of DownloadTargetPath.
  bool AppendFileChunk(FileKind kind);

 private:
  LinkOutcome DownloadOverTheInternet();
  LinkOutcome DownloadOverTheModem();
  // How the modem download ended; a cancel is no failure of the line.
  LinkOutcome ModemOutcome() const;
  // The phases of DownloadCurrentOrderForm; each false ends the download, with the
  // line closed and the customer told (or cancelled).
  // The form the host offers, and the customer's choice to fetch it.
  bool ConfirmOfferedForm();
  // The postage and zone tables, each fetched when the host has a newer one.
  bool FetchNewerTables();
  // The account balance and the offered coupon, for a customer with an account
  // number; `balance` is the outcome the success message reports.
  bool FetchBalanceAndCoupon(std::int16_t& balance);
  // The descriptions when the customer wants them; the line is closed afterwards.
  // True when they were received.
  bool FetchDescriptionsAndClose();
  // The fetched form as the current one: the success message, the tables, the
  // coupon and the form loaded.
  void MakeFormCurrent(bool descriptions, std::int16_t balance);
  // One file from the host: request, header, streamed data, check value, expansion.
  enum class Fetch { Done, Damaged, Failed };
  Fetch FetchCompressedFile(FileKind kind);
  // The header before the start keyword: check value, size and base name. False
  // when it is cut short, names no plain file, or names descriptions of another
  // form than the one fetched.
  bool ReadFileHeader(FileKind kind);
  void FailWithWarning(const std::string& title, const std::string& text);
  void RefreshTableVersion(std::string& version, const std::string& path);

  AppCore& core_;
  ModemLink& link_;
  HostSession& session_;
  HostAccount& account_;
  const CustomerRecord& customer_;
  PostageTables& postage_;
  OrderForm& orderForm_;
  PendingMessage& pendingMessage_;
  InternetLink& internet_;
  bool firstPiece_ = false;        // the next piece opens a new file
  std::int64_t bytesWritten_ = 0;  // of the file being received
  // How the modem download ended so far: a line failure until the form is made
  // current, or a refusal, a No or a local error ends it otherwise.
  LinkOutcome modemOutcome_ = LinkOutcome::LineFailed;
};
