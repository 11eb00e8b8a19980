#pragma once
// A host session in virtual time: the modem link on the simulated modem with the demo
// distributor's host, customer 123 John Smith, program version 372, and the order
// totals the account exchanges update.

#include <gtest/gtest.h>

#include <string>

#include "modem/modem_fixture.h"
#include "orderform/order_form_fixture.h"

class HostTest : public ::testing::Test, public HostWorld {
 protected:
  HostTest() {
    customer.AccNum = 123;
    customer.FirstName = "John";
    customer.LastName = "Smith";
  }

  // Dials and answers the host's greeting; what the program sends from here on is
  // what the test looks at.
  void Connect() {
    ASSERT_TRUE(link.ConnectToHost());
    line.sent.clear();
    line.host.requests.clear();
  }
  void ConnectAndOpen() {
    Connect();
    ASSERT_TRUE(session.OpenHostSession());
    line.sent.clear();
    line.host.requests.clear();
  }
  // From now on only the scheduled bytes reach the program.
  void HostFallsSilent() { line.answers = false; }
  void ExpectOneBox(const std::string& title, const std::string& text, MsgIcon icon = MsgIcon::Warning) {
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].title, title);
    EXPECT_EQ(ui.messages[0].text, text);
    EXPECT_EQ(ui.messages[0].icon, icon);
  }
  double Seconds(std::int64_t since) const { return static_cast<double>(clock.now - since) / 1000.0; }
};

inline const std::string kRetry = " Please try again or contact Quarnwick at (555) 014-2870 for assistance";
