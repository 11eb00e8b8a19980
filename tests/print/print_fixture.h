/*
 * PrintoutFixture puts a customer, an order grid, its loaded form state and totals on a CoreWorld,
 * then builds a PageSetup and an OrderPrintout over a printer the caller owns. The PrintRow
 * helpers describe rows, and SetRows writes them into both the grid and form.Rows and derives the
 * totals from their displayed totals. ScriptedPageSetupWindow stands in for the dialog, recording
 * each set of initial choices and answering through a callback. A test builds the fixture, calls
 * SetRows and then Print.
 */
#pragma once
// An order on the grid as the loader leaves it, the customer, the totals and a
// printout on a given printer, with a page setup window that answers from a script.

#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/tagged_value.h"
#include "customer/customer_record.h"
#include "orderform/grid.h"
#include "orderform/grid_columns.h"
#include "orderform/order_form_state.h"
#include "orderform/order_form_view.h"
#include "orderform/postage.h"
#include "orderform/totals.h"
#include "print/order_printout.h"
#include "print/page_setup.h"
#include "support/fixed_date_source.h"
#include "support/test_world.h"

// Every view update is dropped, so OrderTotals can run with no window.
class NullOrderFormView : public OrderFormView {
 public:
  void SetOrderTitle(const std::string&) override {}
  void SetOrderTitleFontSize(double) override {}
  void SetTotalsValue(TotalsPanel, const std::string&) override {}
  void SetTotalsCaption(TotalsPanel, const std::string&) override {}
  void SetAddCouponVisible(bool) override {}
  void SetServiceChargeLabels(bool, bool) override {}
  void SelectShipFreqOption(int) override {}
};

class ScriptedPageSetupWindow : public PageSetupWindow {
 public:
  // The initial choices are recorded before answering, so a cancelled run still shows up in shown;
  // the callback edits a copy, which is returned as the OK result.
  std::optional<PageSetupChoices> Run(const PageSetupChoices& initial) override {
    shown.push_back(initial);
    if (!answer) return std::nullopt;
    PageSetupChoices chosen = initial;
    answer(chosen);
    return chosen;
  }
  std::vector<PageSetupChoices> shown;
  // Changes the choices and presses OK; unset presses Cancel.
  std::function<void(PageSetupChoices&)> answer;
};

// One grid row: kind, quantity, title, issue, cover, our price and total as displayed.
struct PrintRow {
  RowKind kind;
  std::string quantity, title, issue, cover, our, total;
};

inline PrintRow Heading(std::string text) {
  return {RowKind::CenteredBlueText, "", std::move(text), "", "", "", ""};
}
inline PrintRow SubHeading(std::string text) {
  return {RowKind::CenteredText, "", std::move(text), "", "", "", ""};
}
inline PrintRow Note(std::string text) { return {RowKind::Text, "", std::move(text), "", "", "", ""}; }
// A quantity of zero or less leaves the quantity and total cells blank. For example, Ordered(2,
// "X") gives price "2.50" and total "5.00", always with issue "#5" and cover "4.95".
inline PrintRow Ordered(int quantity, std::string title, double our = 2.50) {
  char price[32], total[32];
  std::snprintf(price, sizeof price, "%.2f", our);
  std::snprintf(total, sizeof total, "%.2f", our * quantity);
  return {RowKind::Item,
          quantity > 0 ? std::to_string(quantity) : "",
          std::move(title),
          "#5",
          "4.95",
          price,
          quantity > 0 ? total : ""};
}

class PrintoutFixture : public CoreWorld {
 public:
  explicit PrintoutFixture(Printer& printer) : printer_(printer) {
    // This reads front() and back() of the printer's font list, so the list needs entries when the
    // fixture is built.
    core.settings.SetPrintTitleFont(printer.Fonts().front());
    core.settings.SetPrintItemFont(printer.Fonts().back());
    customer.FirstName = "Ann";
    customer.MidName = "B";
    customer.LastName = "Reader";
    customer.AccNum = 4711;
    customer.ShipState = "MN";
    form.Header.FormName = TaggedText("MAY2026   ");
    form.Header.DueDate = "05/20/2026";
    grid.SetColumnCount(GridColumn::ColumnCount);
  }

  void SetRows(const std::vector<PrintRow>& rows) {
    // Grid rows are numbered from 1. form.Rows gets one extra entry so that its index equals the
    // grid row, and entry 0 stays default.
    grid.SetRowCount(static_cast<int>(rows.size()));
    form.Rows.assign(rows.size() + 1, RowInfo{});
    double subtotal = 0;
    for (std::size_t i = 0; i < rows.size(); ++i) {
      const int row = static_cast<int>(i) + 1;
      const PrintRow& r = rows[i];
      form.Rows[i + 1].RowKind = r.kind;
      grid.SetText(GridColumn::Quantity, row, r.quantity);
      grid.SetText(GridColumn::Title, row, r.title);
      grid.SetText(GridColumn::Issue, row, r.issue);
      grid.SetText(GridColumn::CoverPrice, row, r.cover);
      grid.SetText(GridColumn::OurPrice, row, r.our);
      grid.SetText(GridColumn::TotalPrice, row, r.total);
      subtotal += ParseNumber(r.total);
    }
    grid.SetVisible(true);
    totals.Subtotal = subtotal;
    // Postage is a flat 6.00 whenever the subtotal is positive. Rows totalling 5.00 and 2.50 give
    // a subtotal of 7.50, postage of 6.00 and a grand total of 13.50. SalesTax is left for the
    // test to set.
    totals.Postage = subtotal > 0 ? 6.00 : 0;
    totals.GrandTotal = subtotal + totals.Postage;
  }

  void Print() { printout.PrintOrderForm(); }

  CustomerRecord customer;
  OrderGrid grid;
  LoadedOrderForm form;
  PostageTables postage{core};
  NullOrderFormView view;
  CurrentForm current{core.paths, core.settings};
  FixedDateSource today{CivilDateTime{2026, 4, 15}};
  // OrderTotals takes references to the members declared above it, which are therefore already
  // constructed.
  OrderTotals totals{core, current, grid, customer, postage, form, view, today};
  ScriptedPageSetupWindow window;

 private:
  // printer_ is declared here, before pageSetup and printout, because members are initialized in
  // declaration order and both of them take it.
  Printer& printer_;

 public:
  PageSetup pageSetup{core, printer_, window};
  // printout takes pageSetup, which is declared just above it for the same reason.
  OrderPrintout printout{core, printer_, pageSetup, grid, form, customer, totals};
};
