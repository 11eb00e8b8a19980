#pragma once
// When one link fails, offer the other: Send to Quarnwick and Download New run
// over the link the settings choose, and when that link fails for a reason of the
// line, the customer is asked whether to try the other one; an order that could
// not leave over either link may still go as the order-transfer file. The messages
// of the failed link come first and stay as they are; the choice of link in the
// settings does not change.

#include "base/app_core.h"
#include "customer/customer_record.h"
#include "host/link_outcome.h"
#include "host/order_download.h"
#include "host/order_placement.h"
#include "transfer/order_transfer.h"

// A link is configured when the settings say where it goes: the modem a port from 1
// to 4 with a serial device named for it and a number to dial, the Internet an FTP
// server and an account to log on with.
bool LinkConfigured(const Settings& settings, Link link);

class LinkFallback {
 public:
  LinkFallback(AppCore& core, const CustomerRecord& customer, OrderPlacement& placement,
               OrderFormDownload& download, OrderTransfer& transfer)
      : core_(core), customer_(customer), placement_(placement), download_(download), transfer_(transfer) {}

  // Order > Send to Quarnwick with the offers.
  void PlaceOrder();
  // Order > Download New from Quarnwick with the offer of the other link.
  void DownloadOrderForm();

 private:
  Link ChosenLink() const { return core_.settings.UseInternet() ? Link::Internet : Link::Modem; }
  // The order may try `link`: it is configured and its rules take the order (a first
  // order gets its account number only from the host, over the modem).
  bool OrderMayTry(Link link) const;
  bool Ask(const std::string& title, const std::string& question);
  void OfferTransferFile(const std::string& failure);

  AppCore& core_;
  const CustomerRecord& customer_;
  OrderPlacement& placement_;
  OrderFormDownload& download_;
  OrderTransfer& transfer_;
};
