#pragma once
// Send to Quarnwick: the order of the loaded form leaves for the distributor. The
// program's own rules come first (first orders only by modem, the shipping
// frequency, the current form, complete customer data); then over the modem the
// host verifies the form, gives a first order its account number and checks that
// the order is new, the customer file and the saved order travel with their check
// value, and the placement is recorded once the host has confirmed it.

#include <string>

#include "base/app_core.h"
#include "customer/customer_info.h"
#include "customer/customer_info_window.h"
#include "host/account.h"
#include "host/host_session.h"
#include "host/internet_link.h"
#include "host/link_outcome.h"
#include "host/order_download.h"
#include "host/pending_message.h"
#include "modem/modem_link.h"
#include "orderform/grid.h"
#include "orderform/order_form.h"

class OrderPlacement {
 public:
  OrderPlacement(AppCore& core, ModemLink& link, HostSession& session, HostAccount& account,
                 CustomerInfo& customer, OrderForm& orderForm, const OrderGrid& grid, OrderFormDownload& download,
                 PendingMessage& pendingMessage, InternetLink& internet, CustomerInfoWindow& customerWindow);

  // The command of Order > Send to Quarnwick and its button, over the link the
  // settings choose.
  LinkOutcome PlaceOrder();
  // The order, past the program's rules and questions, over one link.
  LinkOutcome PlaceOver(Link link);
  // The header, every paced piece and the end keyword handed to the port; on false
  // the line is closed and the customer was told. The saved order is never changed.
  bool SendOrderFile();
  void ReportOrderSendError(const std::string& text);
  // Rewrites the saved order's header, leaving its lines as they are. True when written.
  bool SaveOrderHeader();
  // The local record of a placed order: the sent marker, the new-address switches cleared.
  void SaveOrderPlacement();

 private:
  // The program's rules before any call; false when one refused (after its message).
  bool OrderMayLeave();
  // The dialogue over the open session up to the confirmed transfer; false when it
  // ended (the customer was told and the line is closed).
  bool ModemPlacement(std::string& laterMessage);
  bool SendUntilConfirmed();
  LinkOutcome PlaceOverTheInternet();
  LinkOutcome PlaceOverTheModem();
  // The host refused the order: the line is closed and the customer told, and no other link is offered.
  void FailWithRefusal(const std::string& title, const std::string& text);
  void FailWithWarning(const std::string& title, const std::string& text);
  // The first 6 characters of the order's form name, blank-padded.
  std::string FormNameField() const;

  AppCore& core_;
  ModemLink& link_;
  HostSession& session_;
  HostAccount& account_;
  CustomerInfo& customer_;
  OrderForm& orderForm_;
  const OrderGrid& grid_;
  OrderFormDownload& download_;
  PendingMessage& pendingMessage_;
  InternetLink& internet_;
  CustomerInfoWindow& customerWindow_;
  std::string orderData_;  // the order on its way
  // The modem placement ended for a reason of the order (a refusal by the host, a
  // file that could not be read), not of the line.
  bool orderEnded_ = false;
};
