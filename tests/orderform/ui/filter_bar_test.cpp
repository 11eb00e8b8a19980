/*
 * Tests for the filter bar over the order grid view, run in a shown window so that focus and key
 * clicks behave as in use. SetUp attaches the bar to the form's filter, the grid view and two menu
 * actions before it loads the sample form. Filtering changes the model's rowCount while the grid
 * keeps its own row numbers.
 */
#include "orderform/ui/filter_bar.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QTest>

#include "../order_form_fixture.h"
#include "orderform/ui/order_grid_model.h"
#include "orderform/ui/order_grid_view.h"

namespace {

struct FilterBarTest : OrderFormTest {
  void SetUp() override {
    WriteForm(SampleItems());
    gridView.SetGrid(grid);
    bar.Attach(form.Filter(), gridView, &filterItem, &orderedItem);
    window.resize(800, 400);
    bar.setGeometry(0, 0, 800, 30);
    gridView.setGeometry(0, 30, 800, 370);
    window.show();
    QApplication::setActiveWindow(&window);
    form.LoadOrderForm();
    ASSERT_TRUE(grid.Visible());
    QApplication::processEvents();
  }
  QWidget window;
  FilterBar bar{&window};
  OrderGridView gridView{&window};
  QAction filterItem;
  QAction orderedItem;
};

}  // namespace

TEST_F(FilterBarTest, TypingFiltersDownGoesToTheFirstItemShownEscapeShowsEverything) {
  EXPECT_TRUE(bar.isVisible());  // with the loaded grid
  filterItem.trigger();          // Edit > Filter Titles...
  EXPECT_EQ(QApplication::focusWidget(), bar.txtFilter);
  QTest::keyClicks(bar.txtFilter, QStringLiteral("weekly"));
  EXPECT_EQ(gridView.gridModel()->rowCount(), 2);  // its heading and the item
  // Down from the box moves focus to the view, onto the first item shown. That item is the model's
  // second row but grid row 3.
  QTest::keyClick(bar.txtFilter, Qt::Key_Down);
  EXPECT_EQ(QApplication::focusWidget(), &gridView);
  EXPECT_EQ(grid.ActiveRow(), 3);  // the item, under its heading

  bar.FocusBox();
  QTest::keyClick(bar.txtFilter, Qt::Key_Escape);
  EXPECT_EQ(bar.txtFilter->text(), QString());
  EXPECT_EQ(gridView.gridModel()->rowCount(), 9);
  EXPECT_EQ(QApplication::focusWidget(), &gridView);
  EXPECT_EQ(gridView.currentIndex().row(), 2);  // still on the customer's row
}

TEST_F(FilterBarTest, TheMenuItemAndTheCheckBoxOfOrderedItemsOnlyAgree) {
  Type(2, "1");
  // The menu action and the check box share one state: setting either one sets the other, and the
  // ordered-only filter leaves two rows.
  orderedItem.trigger();
  EXPECT_TRUE(bar.chkOrderedOnly->isChecked());
  EXPECT_EQ(gridView.gridModel()->rowCount(), 2);
  bar.chkOrderedOnly->click();
  EXPECT_FALSE(orderedItem.isChecked());
  EXPECT_EQ(gridView.gridModel()->rowCount(), 9);

  // Loading a form clears the box.
  bar.txtFilter->setText(QStringLiteral("alpha"));
  // LoadOrderForm empties the filter text, which brings all nine rows back.
  form.LoadOrderForm();
  EXPECT_EQ(bar.txtFilter->text(), QString());
  EXPECT_EQ(gridView.gridModel()->rowCount(), 9);
}
