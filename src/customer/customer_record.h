#pragma once
// The customer's data in memory: one record for the whole run.

#include <cstdint>
#include <string>

struct CustomerRecord {
  char Version = '2';
  std::string Password;
  std::int16_t NewAccount = 0;  // -1: no account yet ("First Order")
  std::int32_t AccNum = 0;
  std::string FirstName, MidName, LastName;
  std::string HomeFone;
  std::string WorkFone;          // the e-mail address
  std::int16_t PaymentMode = 0;  // 2 pre-payment by mail, -1 card of the last order, 0 card below
  std::string CardNum, CardType, ExpDate, CSC;
  std::int16_t NewShipAddress = 0;
  std::string ShipAddress1, ShipAddress2, ShipCity, ShipState, ShipZip, ShipCountry, ShipStartDate;
  std::int16_t ShipMethodIndex = 0;
  std::string ShipCode;  // method letter + zone, "N4"
  std::int16_t NewMailAddress = 0;
  std::string MailAddress1, MailAddress2, MailCity, MailState, MailZip, MailCountry, MailStartDate;
  std::int16_t NewBillAddress = 0;
  std::string BillAddress1, BillAddress2, BillCity, BillState, BillZip, BillCountry, BillStartDate;
  std::string AdultConfirm;  // initials, CR, birthdate; empty unless both were given
};
