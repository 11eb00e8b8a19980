#pragma once
// The customer window's controls as plain values: what each box holds, which entry of
// each list is selected, what is shown. The window copies these to its widgets and
// hands every change back; the rules work on this struct alone.

#include <string>
#include <vector>

// The controls of one address panel (ship-to, mailing or billing).
struct AddressControls {
  bool chkNew = false;  // "New/Changed" in the panel's header strip
  bool chkNewVisible = true;
  std::string txtAddress1, txtAddress2, txtCity, txtState, txtZip;
  int lstCountry = -1;  // position in the country list, -1 none
  std::string txtStartDate;
};

inline AddressControls HiddenSwitchAddress() {
  AddressControls address;
  address.chkNewVisible = false;
  return address;
}

struct CustomerControls {
  // Account information.
  bool chkNewAccount = false;  // "First Order"
  bool chkNewAccountVisible = true;
  std::string txtAccNum;
  bool txtAccNumVisible = true;  // with its label
  std::string txtFirstName, txtMidName, txtLastName, txtHomeFone, txtWorkFone;

  // Payment information.
  bool chkCardAuthorize = false;  // "&Use the credit card from my last order"
  bool chkPrePayment = false;     // "Pre-payment sent by mail"
  std::string txtCardNum;
  int lstCardType = -1;
  std::string txtExpDate, txtCSC;
  bool cardControlsVisible = true;  // number, type, expiry date and CSC with their labels
  bool cmdBillAddressVisible = true;
  std::string cmdBillAddressCaption = "Billing Address";
  bool panPaymentVisible = true;
  bool panBillingAddressVisible = false;

  AddressControls ship;
  int lstShipMethod = -1;
  std::string panShipZone;  // "Zone " + zone, or empty
  AddressControls mail;
  AddressControls bill = HiddenSwitchAddress();  // its "New/Changed" box is hidden at start

  // Age confirmation.
  std::string txtAdultInitials, txtBirthdate;
};

// Maximum number of characters of each text box (0: no limit).
struct CustomerFieldLimits {
  int txtAccNum = 5;
  int txtFirstName = 30;
  int txtMidName = 15;
  int txtLastName = 40;
  int txtHomeFone = 30;
  int txtWorkFone = 60;
  int txtCardNum = 0;
  int txtExpDate = 5;
  int txtCSC = 4;
  int txtAddress = 40;  // lines 1 and 2 of every address
  int txtCity = 40;
  int txtState = 2;
  int txtZip = 10;
  int txtStartDate = 10;
  int txtAdultInitials = 4;
  int txtBirthdate = 10;
};
inline constexpr CustomerFieldLimits kCustomerFieldLimits{};

// The country lists: "USA" first, then the names of the international zone file in
// file order, without "USA" and blank names.
std::vector<std::string> BuildCountryList(const std::vector<std::string>& intlNames);
