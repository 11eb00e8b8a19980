/*
 * Tests CustomerWindows, which opens at most one CustomerWindow in place of the main window and
 * takes over the main window's geometry, using zones from real postage tables. Closing that window
 * shows the main window again at the customer window's size and asks for totals to be recomputed.
 * The window object is only deleted later, so window() returns null once deferred deletions have
 * run.
 */
#include "customer/ui/customer_windows.h"

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QLineEdit>

#include "customer_ui_fixture.h"
#include "orderform/postage.h"

TEST(CustomerWindows, ShowCustomerInfoReplacesTheMainWindowUntilTheCustomerWindowCloses) {
  CustomerFixture f;
  f.customer.SetCustomerFileStatus(CustomerFileOutcome::NoUsableFile);
  MemoryGeometry geometry;
  MainWindow main;
  PostageTables postage(f.core);
  ZoneLookupOf<PostageTables> zones(postage);
  int recomputes = 0;
  CustomerWindows windows(f.customer, zones, main, geometry);
  QObject::connect(&windows, &CustomerWindows::recomputeTotalsRequested, [&] { ++recomputes; });
  main.move(70, 50);
  main.resize(600, 420);
  main.show();

  // The queued Ok answers the "File Not Found" message.
  f.ui.Answer(MsgAnswer::Ok);  // no country file in this program directory
  windows.ShowCustomerInfo();
  ASSERT_EQ(f.ui.messages.size(), 1u);
  EXPECT_EQ(f.ui.messages[0].title, "File Not Found");
  ASSERT_NE(windows.window(), nullptr);
  EXPECT_TRUE(windows.window()->isVisible());
  EXPECT_FALSE(main.isVisible());
  EXPECT_EQ(geometry.values["WindowState"], "0");  // the main window's geometry, taken over
  EXPECT_EQ(windows.window()->size(), main.size());
  EXPECT_EQ(f.ui.statusTexts[1].back(), "Ready");

  // While a window exists, calling again neither opens another window nor shows a message.
  windows.ShowCustomerInfo();  // only one window
  EXPECT_EQ(f.ui.messages.size(), 1u);

  windows.window()->resize(640, 480);
  // The empty record differs from the window's defaults (today's dates, "USA").
  f.ui.Answer(MsgAnswer::No);
  EXPECT_TRUE(windows.window()->close());
  EXPECT_TRUE(main.isVisible());
  EXPECT_EQ(main.size(), QSize(640, 480));
  EXPECT_EQ(recomputes, 1);
  // Runs the pending deferred deletion, after which window() reports no window.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(windows.window(), nullptr);
}
