#pragma once
// The order placement in virtual time: customer 123 with complete data and a
// customer file, the May form loaded with its saved order, and the demo
// distributor's host on the simulated modem.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "customer/counting_customer_window.h"
#include "customer/customer_fixture.h"
#include "host/order_download.h"
#include "host/order_placement.h"
#include "host/protocol.h"
#include "modem/check_value.h"
#include "modem/modem_fixture.h"
#include "orderform/order_form_fixture.h"
#include "orderform/postage_files.h"
#include "stand_in_links.h"

// The May form with a saved order of two lines, made the current form and loaded.
inline void LoadMayFormWithSavedOrder(TempDir& dir, OrderForm& form) {
  OrderFormFile file;
  file.header = Header(static_cast<std::int16_t>(SampleItems().size()));
  file.items = SampleItems();
  dir.Write("MAY2026.PRD", EncodeOrderForm(file));
  dir.Write("MAY2026.ORD", SavedOrderBytes(1, 0, {{2, "A1000001"}, {1, "B2000002"}}));
  form.Current().MakeCurrent("MAY2026");
  form.LoadOrderForm();
}

class PlacementTest : public ::testing::Test, public HostWorld {
 protected:
  PlacementTest() {
    dir.Write("Postage.BIN", EncodePostageFile("3", {{"N5", 0, 25, 450}}));
    dir.Write("ZoneUSA.BIN", EncodeZoneUsaFile("7", {{100, 8}}));
    dir.Write("ZoneINTL.BIN", EncodeZoneIntlFile("B", {{"Canada", "1"}}));
    postage.ReadPostageTable();
    postage.CheckZoneFiles();

    info.record = SampleRecord();
    info.record.AccNum = 123;
    info.record.FirstName = "John";
    info.record.LastName = "Smith";
    info.record.NewShipAddress = 0;
    info.record.NewBillAddress = 0;
    EXPECT_TRUE(info.WriteCustomerFile());

    LoadMayFormWithSavedOrder(dir, form);
    EXPECT_TRUE(grid.Visible());
  }

  // What the host received of the order, as the customer file and the saved order stand.
  std::string OrderOnDisk() const { return dir.Read("CustInfo.BIN") + dir.Read("MAY2026.ORD"); }
  std::int16_t OrderSentOnDisk() const {
    const std::string bytes = dir.Read("MAY2026.ORD");
    SavedOrderReader reader(bytes);
    return reader.Header() ? static_cast<std::int16_t>(reader.Header()->OrderSent) : -99;
  }
  bool Requested(const std::string& request) const {
    const auto& r = line.host.requests;
    return std::find(r.begin(), r.end(), request) != r.end();
  }
  bool StatusShown(const std::string& text) const {
    const auto& shown = ui.statusTexts[1];
    return std::find(shown.begin(), shown.end(), text) != shown.end();
  }
  void ExpectLastBox(const std::string& title, const std::string& text, MsgIcon icon = MsgIcon::Warning) {
    ASSERT_FALSE(ui.messages.empty());
    EXPECT_EQ(ui.messages.back().title, title);
    EXPECT_EQ(ui.messages.back().text, text);
    EXPECT_EQ(ui.messages.back().icon, icon);
  }

  StandInPendingMessage pendingMessage;
  ScriptedInternetLink internet;
  CountingCustomerWindow customerWindow;
  int& customerWindowsShown = customerWindow.shown;
  OrderFormDownload download{core, link, session, account, info.record, postage, form, pendingMessage, internet};
  OrderPlacement placement{core, link,     session,        account,  info,          form,
                           grid, download, pendingMessage, internet, customerWindow};
};

inline const std::string kRetrySuffix = " Please try again or contact Quarnwick at (555) 014-2870 for assistance";
