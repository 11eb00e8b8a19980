#pragma once
// The small exchanges about the customer's account that the host commands embed
// (balance, offered coupon, waiting message) and the Update Account Balance command.

#include <cstdint>
#include <string>

#include "base/app_core.h"
#include "customer/customer_record.h"
#include "host/host_session.h"
#include "modem/modem_link.h"
#include "orderform/totals.h"

// Results of the balance and coupon exchanges.
inline constexpr std::int16_t kExchangeDone = -1;         // done, or nothing to do
inline constexpr std::int16_t kExchangeFailed = 0;        // told and line closed, or cancelled
inline constexpr std::int16_t kExchangeDatabaseDown = 2;  // the line stays open

// The offered coupon of the host's coupon field "AB12|10": code and percent.
struct CouponOffer {
  std::string code;
  double percent = 0;
};
CouponOffer ParseCouponField(const std::string& field);

class HostAccount {
 public:
  HostAccount(AppCore& core, ModemLink& link, HostSession& session, const CustomerRecord& customer,
              OrderTotals& totals);

  std::int16_t GetAccountBalance();
  std::int16_t GetCouponInfo();
  // Kind 1 for the order-form download, 2 for the order placement. True when the
  // command may go on; `message` is then a message to show when it has finished.
  bool CheckHostMessages(int kind, std::string& message);
  // Shows a non-empty text as it is, never as markup.
  void ShowHostMessage(const std::string& text);
  // The command of Order > Update Account Balance.
  void UpdateAccountBalance();

 private:
  void FailWithWarning(const std::string& title, const std::string& text);
  // The fixed-width field before `keyword` in the receive buffer, trimmed.
  std::string FieldBefore(const std::string& keyword, int width) const;

  AppCore& core_;
  ModemLink& link_;
  HostSession& session_;
  const CustomerRecord& customer_;
  OrderTotals& totals_;
};
