/*
 * Tests CustomerWindow as a customer would use it. Text is typed key by key with Type, boxes lose
 * focus with Leave, and buttons and menus are clicked or triggered. Each test then checks the
 * widgets, the customer record, the file on disk, the recorded messages and the stored geometry.
 * CustomerWindowFixture opens the window over fake zones, in-memory geometry and a main window,
 * and counts the signals the window emits. Message boxes take the answers queued on f.ui in the
 * order they appear.
 */
#include "customer/ui/customer_window.h"
#include "customer/ui/address_panel.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTest>
#include <QToolButton>
#include <filesystem>

#include "base/ui/cp1252.h"
#include "customer_ui_fixture.h"

namespace {

// setCurrentIndex alone does not emit activated, which Qt reserves for user choices, so it is
// emitted here to run the handlers a real choice would run.
void Choose(QComboBox* list, const QString& text) {
  const int index = list->findText(text);
  ASSERT_GE(index, 0) << text.toStdString();
  list->setCurrentIndex(index);
  emit list->activated(index);
}

// True when the widget would be visible once the window is, regardless of whether the window
// itself is shown.
bool Shown(QWidget* widget, QWidget* window) { return widget->isVisibleTo(window); }

}  // namespace

// The sample record fills every box, with the card number shown in groups of four. A ship country
// of USA selects the continental method and zone 4.
TEST(CustomerWindowUi, FillsFromTheRecordAndSavesWhatIsTyped) {
  CustomerWindowFixture f;
  f.customer.record = SampleRecord();
  CustomerWindow& w = f.Open();

  EXPECT_EQ(w.windowTitle(), QStringLiteral("Customer Information"));
  EXPECT_EQ(w.txtLastName->text(), QString::fromUtf8("Müller"));
  EXPECT_EQ(w.txtAccNum->text(), QStringLiteral("48213"));
  EXPECT_FALSE(Shown(w.chkNewAccount, &w));  // an account number hides "First Order"
  EXPECT_EQ(w.lstCardType->currentText(), QStringLiteral("Visa"));
  EXPECT_EQ(w.txtCardNum->text(), QStringLiteral("4111 1111 1111 1111"));
  EXPECT_TRUE(w.ship->chkNew->isChecked());
  EXPECT_EQ(w.ship->lstCountry->currentText(), QStringLiteral("USA"));
  EXPECT_EQ(w.lstShipMethod->currentText(), QStringLiteral("Standard Continental US Delivery"));
  EXPECT_EQ(w.panShipZone->text(), QStringLiteral("Zone 4"));
  EXPECT_EQ(w.bill->lstCountry->currentText(), QStringLiteral("Canada"));
  EXPECT_EQ(w.bill->lstCountry->count(), 3);
  EXPECT_EQ(w.txtAdultInitials->text(), QStringLiteral("RM"));
  EXPECT_EQ(w.txtBirthdate->text(), QStringLiteral("04/05/1970"));
  EXPECT_EQ(w.txtAccNum->maxLength(), 5);
  EXPECT_EQ(w.txtWorkFone->maxLength(), 60);
  EXPECT_EQ(w.ship->txtState->maxLength(), 2);

  // The name is typed as Unicode, but the window's logic keeps it in the single-byte form that the
  // record and the file use.
  Type(w.txtMidName, QString::fromUtf8("Zoë"));
  EXPECT_EQ(w.logic().controls().txtMidName, "Zo\xEB");
  // Saving writes the file, marks the information complete and sets status panel 1 to "Save
  // successful", without showing any message.
  w.cmdSave->click();
  EXPECT_EQ(f.ui.statusTexts[1].back(), "Save successful");
  EXPECT_TRUE(f.customer.CustomerInfoComplete());
  EXPECT_EQ(f.customer.record.MidName, "Zo\xEB");
  EXPECT_TRUE(std::filesystem::exists(f.CustomerFile()));
  EXPECT_TRUE(f.ui.messages.empty());
}

// With no usable file the card fields start out shown. Card authorization hides them along with
// the billing button, and prepayment clears authorization. Turning prepayment off brings the card
// back.
TEST(CustomerWindowUi, PaymentChoicesHideTheCardAndBillingTakesItsPlace) {
  CustomerWindowFixture f(CustomerFileOutcome::NoUsableFile);
  CustomerWindow& w = f.Open();
  const QList<QWidget*> card{w.txtCardNum, w.lblCardNum, w.lstCardType, w.txtExpDate, w.lblCSC, w.txtCSC};
  auto cardShown = [&] {
    for (QWidget* widget : card)
      if (!Shown(widget, &w)) return false;
    return true;
  };
  ASSERT_TRUE(cardShown());
  EXPECT_FALSE(Shown(w.bill->chkNew, &w));

  w.chkCardAuthorize->click();
  EXPECT_FALSE(cardShown());
  EXPECT_FALSE(Shown(w.cmdBillAddress, &w));
  w.chkPrePayment->click();
  EXPECT_FALSE(w.chkCardAuthorize->isChecked());
  EXPECT_FALSE(cardShown());
  w.chkPrePayment->click();
  EXPECT_TRUE(cardShown());
  EXPECT_TRUE(Shown(w.bill->chkNew, &w));

  // The button swaps the page shown in paymentPlace and swaps its own caption with it.
  w.cmdBillAddress->click();
  EXPECT_EQ(w.cmdBillAddress->text(), QStringLiteral("Credit Card Info"));
  EXPECT_EQ(w.paymentPlace->currentWidget(), w.bill);
  EXPECT_TRUE(Shown(w.bill->txtAddress1, &w));
  EXPECT_FALSE(Shown(w.chkPrePayment, &w));
  w.cmdBillAddress->click();
  EXPECT_EQ(w.cmdBillAddress->text(), QStringLiteral("Billing Address"));
  EXPECT_EQ(w.paymentPlace->currentWidget(), w.panPayment);
  EXPECT_FALSE(Shown(w.bill->chkNew, &w));

  // First Order hides the account number. A typed account number hides First Order, and clearing
  // the number brings it back.
  w.chkNewAccount->click();
  EXPECT_FALSE(Shown(w.txtAccNum, &w));
  EXPECT_FALSE(Shown(w.lblAccNum, &w));
  EXPECT_FALSE(Shown(w.ship->chkNew, &w));
  w.chkNewAccount->click();
  Type(w.txtAccNum, QStringLiteral("120"));
  EXPECT_FALSE(Shown(w.chkNewAccount, &w));
  Type(w.txtAccNum, QStringLiteral(""));
  EXPECT_TRUE(Shown(w.chkNewAccount, &w));
}

// Canada selects the international method and zone A. In the USA, leaving the state box
// upper-cases HI and changes the method, and leaving the zip box sets zone 8 and the pending code
// "U8".
TEST(CustomerWindowUi, ShipToCountryAndStateChooseTheMethodAndZone) {
  CustomerWindowFixture f(CustomerFileOutcome::NoUsableFile);
  CustomerWindow& w = f.Open();
  Choose(w.ship->lstCountry, QStringLiteral("Canada"));
  EXPECT_EQ(w.lstShipMethod->currentText(), QStringLiteral("International Priority Air-Mail"));
  EXPECT_EQ(w.panShipZone->text(), QStringLiteral("Zone A"));

  Choose(w.ship->lstCountry, QStringLiteral("USA"));
  EXPECT_EQ(w.lstShipMethod->currentText(), QStringLiteral("Standard Continental US Delivery"));
  Type(w.ship->txtZip, QStringLiteral("96813"));
  Type(w.ship->txtState, QStringLiteral("hi"));
  Leave(w.ship->txtState);
  EXPECT_EQ(w.ship->txtState->text(), QStringLiteral("HI"));
  EXPECT_EQ(w.lstShipMethod->currentText(), QStringLiteral("US Postal Service (1st class)"));
  Leave(w.ship->txtZip);
  EXPECT_EQ(w.panShipZone->text(), QStringLiteral("Zone 8"));
  EXPECT_EQ(w.logic().PendingShipCode, "U8");
}

// Focus lost to another active window, as happens when a message box opens, skips the box's rule.
// A Tab focus-out runs the rule, which formats the date and reports that it has expired.
TEST(CustomerWindowUi, LeavingABoxRunsItsRuleButAMessageBoxDoesNot) {
  CustomerWindowFixture f(CustomerFileOutcome::NoUsableFile);
  CustomerWindow& w = f.Open();
  Type(w.txtExpDate, QStringLiteral("0999"));
  QFocusEvent toMessageBox(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
  QApplication::sendEvent(w.txtExpDate, &toMessageBox);
  EXPECT_EQ(w.txtExpDate->text(), QStringLiteral("0999"));

  f.ui.Answer(MsgAnswer::Ok);
  Leave(w.txtExpDate);
  EXPECT_EQ(w.txtExpDate->text(), QStringLiteral("09/99"));
  ASSERT_EQ(f.ui.messages.size(), 1u);
  EXPECT_EQ(f.ui.messages[0].title, "Expired Credit Card Date");

  // An emptied start date is filled in with a date again on leaving, not left blank.
  Type(w.mail->txtStartDate, QStringLiteral(""));
  Leave(w.mail->txtStartDate);
  EXPECT_EQ(w.mail->txtStartDate->text(), QStringLiteral("04/14/2026"));
}

// Every section header shows its whole caption (on more lines where one is too
// short), and nothing needs a horizontal scroll bar; at 800 x 600 and above the whole
// window fits without scrolling, with the card or the billing address shown.
TEST(CustomerWindowUi, FitsAnEightHundredBySixHundredScreen) {
  CustomerWindowFixture f;
  f.customer.record = SampleRecord();
  CustomerWindow& w = f.Open();
  auto* scroll = w.findChild<QScrollArea*>(QStringLiteral("frmCustomerInfoClient"));
  ASSERT_NE(scroll, nullptr);
  // Each size is checked with both the card page and the billing page. Three event passes let the
  // layouts settle after the resize.
  for (const QSize size : {QSize(1024, 768), QSize(800, 600), QSize(640, 480)}) {
    for (bool billing : {false, true}) {
      if (billing != (w.paymentPlace->currentWidget() == w.bill)) w.cmdBillAddress->click();
      w.resize(size);
      for (int pass = 0; pass < 3; ++pass) QApplication::processEvents();
      const std::string where = std::to_string(size.width()) + "x" + std::to_string(size.height()) +
                                (billing ? " with the billing address" : "");
      // Only heights of 600 and more must fit without vertical scrolling, while no size may show
      // the horizontal bar.
      if (size.height() >= 600) {
        EXPECT_LE(scroll->widget()->minimumSizeHint().height(), scroll->viewport()->height()) << where;
        EXPECT_FALSE(scroll->verticalScrollBar()->isVisible()) << where;
      }
      EXPECT_FALSE(scroll->horizontalScrollBar()->isVisible()) << where;
      // Each header's caption is word-wrapped inside its contents rectangle and must fit there in
      // both width and height.
      for (QFrame* head : {w.panAccountInfoHead, w.panPaymentHead, w.panShipAddressHead, w.panMailAddressHead,
                           w.panAgeConfHead}) {
        auto* caption = head->findChild<QLabel*>(head->objectName() + QStringLiteral("Caption"));
        ASSERT_NE(caption, nullptr);
        const QRect area = caption->contentsRect();
        const QRect needed = caption->fontMetrics().boundingRect(area, Qt::TextWordWrap, caption->text());
        EXPECT_LE(needed.height(), area.height()) << where << ": " << caption->text().toStdString();
        EXPECT_LE(needed.width(), area.width()) << where << ": " << caption->text().toStdString();
      }
    }
  }
}

// The customer types the date and tabs on; the message about the date finds the
// corrected text already in the box.
TEST(CustomerWindowUi, TheCorrectedExpiryDateShowsBeforeItsMessage) {
  const struct {
    const char* typed;
    const char* shown;
  } cases[] = {{"9/99", "09/99"}, {"0999", "09/99"}, {"3-25", "03-25"}};
  for (const auto& c : cases) {
    CustomerWindowFixture f(CustomerFileOutcome::NoUsableFile);
    CustomerWindow& w = f.Open();
    QApplication::setActiveWindow(&w);
    w.txtExpDate->setFocus(Qt::OtherFocusReason);
    std::string behindTheMessage;
    // The box's text is captured at the moment the message appears, which proves the correction
    // lands before the message.
    f.ui.onMessage = [&](const RecordedMessage&) { behindTheMessage = ToAnsi(w.txtExpDate->text()); };
    f.ui.Answer(MsgAnswer::Ok);
    QTest::keyClicks(QApplication::focusWidget(), QLatin1String(c.typed));
    // Tab moves the focus away, and that runs the expiry rule.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_EQ(f.ui.messages.size(), 1u) << c.typed;
    EXPECT_EQ(f.ui.messages[0].title, "Expired Credit Card Date");
    EXPECT_EQ(behindTheMessage, c.shown) << c.typed;
    EXPECT_EQ(w.txtExpDate->text().toStdString(), c.shown) << c.typed;
  }
}

// The focus really moves on to the next box before the box it left runs its rule, so
// the rule's focus must win over the move.
TEST(CustomerWindowUi, AnInvalidCardNumberOrDateKeepsTheFocusUntilItPasses) {
  CustomerWindowFixture f(CustomerFileOutcome::NoUsableFile);
  CustomerWindow& w = f.Open();
  QApplication::setActiveWindow(&w);
  const struct {
    QLineEdit* box;
    QString invalid, valid;
  } cases[] = {{w.txtCardNum, QStringLiteral("4111 1111"), QStringLiteral("4111 1111 1111 1111")},
               {w.ship->txtStartDate, QStringLiteral("13/01/2026"), QStringLiteral("12/01/2026")}};
  // Invalid text shows a message (answered Ok), and the box takes the focus back from the expiry
  // box. Once the text is valid the focus move succeeds, so two messages appear in total.
  for (const auto& c : cases) {
    c.box->setFocus(Qt::OtherFocusReason);
    Type(c.box, c.invalid);
    f.ui.Answer(MsgAnswer::Ok);
    w.txtExpDate->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(QApplication::focusWidget(), c.box) << c.box->objectName().toStdString();
    Type(c.box, c.valid);
    w.txtExpDate->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(QApplication::focusWidget(), w.txtExpDate) << c.box->objectName().toStdString();
  }
  EXPECT_EQ(f.ui.messages.size(), 2u);
}

// The answer to "Verify Save", whether the window then closes, and whether the record and file are
// saved.
struct CloseCase {
  MsgAnswer answer;
  bool closes;
  bool saved;
};

class CustomerWindowClose : public ::testing::TestWithParam<CloseCase> {};

// The changed first name makes closing ask about saving. On close the main window takes over the
// customer window's position and size, totals are recomputed once, and the geometry is stored.
// When the window stays open, nothing is stored.
TEST_P(CustomerWindowClose, AsksAboutChangesThenHandsBackToTheMainWindow) {
  const CloseCase c = GetParam();
  CustomerWindowFixture f;
  f.customer.record = SampleRecord();
  CustomerWindow& w = f.Open();
  f.main.hide();
  w.move(40, 30);
  w.resize(640, 480);
  Type(w.txtFirstName, QStringLiteral("Anna"));

  f.ui.Answer(c.answer);
  EXPECT_EQ(w.close(), c.closes);
  ASSERT_EQ(f.ui.messages.size(), 1u);
  EXPECT_EQ(f.ui.messages[0].title, "Verify Save");
  EXPECT_EQ(f.ui.messages[0].text,
            "Customer information has changed. Would you like to save the new information?");
  EXPECT_EQ(f.ui.messages[0].icon, MsgIcon::Critical);
  EXPECT_EQ(f.customer.record.FirstName, c.saved ? "Anna" : "Ren\xE9");
  EXPECT_EQ(std::filesystem::exists(f.CustomerFile()), c.saved);
  EXPECT_EQ(w.isVisible(), !c.closes);
  EXPECT_EQ(f.main.isVisible(), c.closes);
  if (c.closes) {
    EXPECT_EQ(f.main.pos(), w.pos());
    EXPECT_EQ(f.main.size(), w.size());
    EXPECT_EQ(f.recomputes, 1);
    EXPECT_EQ(f.geometry.values["WindowState"], "0");
    EXPECT_EQ(f.geometry.values.count("FormWidth"), 1u);
  } else {
    EXPECT_TRUE(f.geometry.values.empty());
  }
}

INSTANTIATE_TEST_SUITE_P(Answers, CustomerWindowClose,
                         ::testing::Values(CloseCase{MsgAnswer::Cancel, false, false},
                                           CloseCase{MsgAnswer::No, true, false},
                                           CloseCase{MsgAnswer::Yes, true, true}),
                         [](const auto& info) {
                           // Names each instance after its answer.
                           return std::string(info.param.answer == MsgAnswer::Cancel ? "Cancel"
                                              : info.param.answer == MsgAnswer::No   ? "No"
                                                                                     : "Yes");
                         });

// Yes tries to save, but the empty last name fails readiness. Closing is refused, the focus goes
// to the last name box, and no file is written.
TEST(CustomerWindowUi, FailedReadinessOnCloseKeepsTheWindowWithTheFocusOnTheField) {
  CustomerWindowFixture f;
  f.customer.record = SampleRecord();
  CustomerWindow& w = f.Open();
  QApplication::setActiveWindow(&w);
  Type(w.txtLastName, QStringLiteral(""));
  f.ui.Answer(MsgAnswer::Yes);
  f.ui.Answer(MsgAnswer::Ok);
  EXPECT_FALSE(w.close());
  ASSERT_EQ(f.ui.messages.size(), 2u);
  EXPECT_EQ(f.ui.messages[1].title, "No Last Name Entered");
  EXPECT_TRUE(w.isVisible());
  EXPECT_EQ(QApplication::focusWidget(), w.txtLastName);
  EXPECT_FALSE(std::filesystem::exists(f.CustomerFile()));
}

// No to the current-account question checks First Order. Closing without saving, with Ok to the
// third message, requests the end of the program, marks the window closed and skips the recompute.
TEST(CustomerWindowUi, FirstRunLeftIncompleteEndsTheProgram) {
  CustomerWindowFixture f(CustomerFileOutcome::NoUsableFile);
  f.customer.BeginFirstRunSetup();
  f.customer.MarkCustomerWindowOpen();
  f.ui.Answer(MsgAnswer::No);  // no current account
  CustomerWindow& w = f.Open();
  EXPECT_TRUE(w.chkNewAccount->isChecked());
  EXPECT_FALSE(Shown(w.txtAccNum, &w));

  f.ui.Answer(MsgAnswer::No);  // do not save the change
  f.ui.Answer(MsgAnswer::Ok);
  EXPECT_TRUE(w.close());
  ASSERT_EQ(f.ui.messages.size(), 3u);
  EXPECT_EQ(f.ui.messages[2].title, "Quarnwick Message");
  EXPECT_EQ(f.endings, 1);
  EXPECT_FALSE(f.customer.CustomerWindowOpen());
  EXPECT_EQ(f.recomputes, 0);
}

TEST(CustomerWindowUi, MenusCarryTheirCaptionsAndHelpOpensItsTopics) {
  CustomerWindowFixture f(CustomerFileOutcome::NoUsableFile);
  CustomerWindow& w = f.Open();
  const struct {
    QAction* action;
    const char* caption;
    const char* shortcut;
  } items[] = {{w.mnuFileSave, "&Save", "Ctrl+S"},
               {w.mnuFileExit, "E&xit", ""},
               {w.mnuOptionsPassword, "Set &Password", "Ctrl+P"},
               {w.mnuHelpContents, "&Contents", "F1"},
               {w.mnuHelpSearch, "&Search For Help On...", ""},
               {w.mnuHelpSupport, "&Obtaining Technical Support...", ""},
               {w.mnuHelpCommon, "Common &Questions..", ""},
               {w.mnuHelpAbout, "&About Quarnwick Online", ""}};
  for (const auto& item : items) {
    ASSERT_NE(item.action, nullptr) << item.caption;
    EXPECT_EQ(item.action->text(), QLatin1String(item.caption));
    EXPECT_EQ(item.action->shortcut().toString(), QLatin1String(item.shortcut));
    EXPECT_TRUE(item.action->isVisible()) << item.caption;
  }
  // Contents, search and about map to -1, -2 and -3 in the fixture. Support and common questions
  // report their HelpTopic values.
  for (QAction* item : {w.mnuHelpContents, w.mnuHelpSearch, w.mnuHelpSupport, w.mnuHelpCommon, w.mnuHelpAbout})
    item->trigger();
  EXPECT_EQ(f.help, (std::vector<int>{-1, -2, 6, 1, -3}));
}

// Saving from the billing page with no card number returns to the card panel, restores the
// button's caption and focuses the card number. The information stays incomplete.
TEST(CustomerWindowUi, AMissingCardNumberBringsTheCardPanelBackOnSave) {
  CustomerWindowFixture f;
  CustomerRecord record = SampleRecord();
  record.CardNum.clear();
  f.customer.record = record;
  CustomerWindow& w = f.Open();
  QApplication::setActiveWindow(&w);
  w.cmdBillAddress->click();
  f.ui.Answer(MsgAnswer::Ok);
  w.mnuFileSave->trigger();
  ASSERT_EQ(f.ui.messages.size(), 1u);
  EXPECT_EQ(f.ui.messages[0].title, "No Credit Card Entered");
  EXPECT_EQ(w.paymentPlace->currentWidget(), w.panPayment);
  EXPECT_EQ(w.cmdBillAddress->text(), QStringLiteral("Billing Address"));
  EXPECT_EQ(QApplication::focusWidget(), w.txtCardNum);
  EXPECT_FALSE(f.customer.CustomerInfoComplete());
}
