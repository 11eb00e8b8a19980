#pragma once
// Where each of the customer's three addresses is kept in the record and shown in the
// customer window: one table, read by every step that copies or compares them.

#include <array>
#include <cstdint>
#include <string>
#include <utility>

#include "customer/customer_form.h"
#include "customer/customer_record.h"

struct AddressMapping {
  AddressControls CustomerControls::*controls;
  std::int16_t CustomerRecord::*isNew;   // the "New/Changed" switch
  std::string CustomerRecord::*country;  // stored as text, shown as a list position
  bool shipTo;                           // choosing its country runs the shipping rules
  // The text boxes and the record fields they show.
  std::array<std::pair<std::string AddressControls::*, std::string CustomerRecord::*>, 6> texts;
};

inline constexpr std::array<AddressMapping, 3> kAddressMappings{{
    {&CustomerControls::ship,
     &CustomerRecord::NewShipAddress,
     &CustomerRecord::ShipCountry,
     true,
     {{{&AddressControls::txtAddress1, &CustomerRecord::ShipAddress1},
       {&AddressControls::txtAddress2, &CustomerRecord::ShipAddress2},
       {&AddressControls::txtCity, &CustomerRecord::ShipCity},
       {&AddressControls::txtState, &CustomerRecord::ShipState},
       {&AddressControls::txtZip, &CustomerRecord::ShipZip},
       {&AddressControls::txtStartDate, &CustomerRecord::ShipStartDate}}}},
    {&CustomerControls::mail,
     &CustomerRecord::NewMailAddress,
     &CustomerRecord::MailCountry,
     false,
     {{{&AddressControls::txtAddress1, &CustomerRecord::MailAddress1},
       {&AddressControls::txtAddress2, &CustomerRecord::MailAddress2},
       {&AddressControls::txtCity, &CustomerRecord::MailCity},
       {&AddressControls::txtState, &CustomerRecord::MailState},
       {&AddressControls::txtZip, &CustomerRecord::MailZip},
       {&AddressControls::txtStartDate, &CustomerRecord::MailStartDate}}}},
    {&CustomerControls::bill,
     &CustomerRecord::NewBillAddress,
     &CustomerRecord::BillCountry,
     false,
     {{{&AddressControls::txtAddress1, &CustomerRecord::BillAddress1},
       {&AddressControls::txtAddress2, &CustomerRecord::BillAddress2},
       {&AddressControls::txtCity, &CustomerRecord::BillCity},
       {&AddressControls::txtState, &CustomerRecord::BillState},
       {&AddressControls::txtZip, &CustomerRecord::BillZip},
       {&AddressControls::txtStartDate, &CustomerRecord::BillStartDate}}}},
}};
