#pragma once
// A customer subsystem on a temporary program directory, a scripted screen and a
// fixed day (Tuesday 14 April 2026, 10:30:12).

#include <string>

#include "base/app_core.h"
#include "customer/calendar.h"
#include "customer/customer_info.h"
#include "customer/zone_lookup.h"
#include "support/fixed_date_source.h"
#include "support/scripted_ui.h"
#include "support/temp_dir.h"

#include <map>
#include <vector>

// Zone tables in memory: a few zip prefixes and countries.
class FakeZones : public ZoneLookup {
 public:
  std::string LookupUsZone(int prefix) override {
    const auto it = us.find(prefix);
    return it == us.end() ? "" : it->second;
  }
  std::string LookupIntlZone(const std::string& country) override {
    const auto it = intl.find(country);
    return it == intl.end() ? "" : it->second;
  }
  std::vector<std::string> IntlCountryNames() override { return names; }

  std::map<int, std::string> us{{537, " 4"}, {968, " 8"}};
  std::map<std::string, std::string> intl{{"Canada", "A"}, {"Mexico", "B"}};
  std::vector<std::string> names{"Canada", "USA", " ", "Mexico"};
};

struct CustomerFixture {
  CustomerFixture() : core(ui, clock), dates(FixedNow()), customer(core, dates) {
    core.paths.SetProgramDir(dir.dir());
  }

  std::string CustomerFile() const { return dir.File("CustInfo.BIN"); }

  TempDir dir;
  FakeClock clock;
  ScriptedUi ui{&clock};
  AppCore core;
  FixedDateSource dates;
  CustomerInfo customer;
};

// A record with every kind of field filled, a few characters above 127 among them.
inline CustomerRecord SampleRecord() {
  CustomerRecord r;
  r.Password = "Secret";
  r.NewAccount = 0;
  r.AccNum = 48213;
  r.FirstName = "Ren\xE9";
  r.MidName = "Q";
  r.LastName = "M\xFCller";
  r.HomeFone = "608-555-0134";
  r.WorkFone = "rene@example.com";
  r.PaymentMode = 0;
  r.CardNum = "4111 1111 1111 1111";
  r.CardType = "Visa";
  r.ExpDate = "09/27";
  r.CSC = "123";
  r.NewShipAddress = -1;
  r.ShipAddress1 = "12 Lake St";
  r.ShipCity = "Madison";
  r.ShipState = "WI";
  r.ShipZip = "53703";
  r.ShipCountry = "USA";
  r.ShipStartDate = "04/01/2026";
  r.ShipMethodIndex = 0;
  r.ShipCode = "N4";
  r.MailCountry = "USA";
  r.NewBillAddress = -1;
  r.BillAddress1 = "PO Box 7";
  r.BillCountry = "Canada";
  r.AdultConfirm = "RM\r04/05/1970";
  return r;
}
