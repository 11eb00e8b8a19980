/*
 * Tests for the order printout, drawn on a RecordingPrinter that keeps every text with its
 * position, font and page, and every line. PrintoutFixture supplies the form rows, customer,
 * totals, settings and dialogs. Each test sets rows and settings, calls Print or PrintPreview,
 * then checks what was drawn. Positions are in twips: on the default page, 11520 wide, a character
 * of the 10-point item font is 120 wide and a line is 240 high. Where a case needs a clean page,
 * each loop pass builds its own printer and fixture so that nothing carries over.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <stdexcept>

#include "print_fixture.h"
#include "support/recording_printer.h"

namespace {

class OrderPrintoutTest : public ::testing::Test {
 protected:
  RecordingPrinter printer;
  PrintoutFixture f{printer};

  std::vector<std::string> AllTexts() const {
    std::vector<std::string> result;
    for (const PrintedText& t : printer.texts)
      if (!t.text.empty()) result.push_back(t.text);
    return result;
  }
  // Printed is true when any drawn text equals the argument exactly.
  bool Printed(const std::string& text) const { return printer.Find(text) != nullptr; }
};

// Builds one MAGAZINES heading followed by count items of quantity 1, named "Title 0" upward,
// which tests use to fill pages.
std::vector<PrintRow> ManyOrderedRows(int count) {
  std::vector<PrintRow> rows = {Heading("MAGAZINES")};
  for (int i = 0; i < count; ++i) rows.push_back(Ordered(1, "Title " + std::to_string(i)));
  return rows;
}

}  // namespace

TEST_F(OrderPrintoutTest, HeaderColumnStopsItemLineAndTotals) {
  f.SetRows({Heading("MAGAZINES"), SubHeading("Monthly"), Ordered(3, "Alpha Monthly"), Ordered(0, "Beta")});
  f.Print();

  // W = 11520: stops at 922 (8 %), 1152 (10 %), 9331 (81 %), 10138 (88 %), 10944 (95 %).
  EXPECT_EQ(f.ui.messages.size(), 0u);
  // Three at 2.50 totals 7.50, and with 6.00 postage and no other charges the grand total is
  // 13.50. The zero-quantity Beta line is not printed.
  EXPECT_EQ(printer.documents, 1);
  EXPECT_EQ(printer.PageTexts(1), (std::vector<std::string>{"Ann B Reader - 4711",
                                                            "MAY2026 Quarnwick Order Form - Due Date 05/20/2026",
                                                            "Qnty",
                                                            "Title/Issue",
                                                            "List Price",
                                                            "Our Price",
                                                            "Total",
                                                            "MAGAZINES",
                                                            "Monthly",
                                                            "3",
                                                            "Alpha Monthly #5",
                                                            "4.95",
                                                            "2.50",
                                                            "7.50",
                                                            "SUBTOTAL",
                                                            "7.50",
                                                            "Coupon",
                                                            "0.00",
                                                            "Postage & Handling",
                                                            "6.00",
                                                            "Account Balance",  // no date, no blank
                                                            "0.00",
                                                            "GRAND TOTAL",
                                                            "13.50",
                                                            "Page 1"}));
  const PrintedText* quantity = printer.Find("3");
  // The quantity is right-aligned, so its single 120-wide character ends at the 922 stop.
  // Four-character prices start 4 × 120 before their stops.
  EXPECT_DOUBLE_EQ(quantity->x + 120, 922);  // ends at the quantity stop
  EXPECT_DOUBLE_EQ(printer.Find("Alpha Monthly #5")->x, 1152);
  EXPECT_DOUBLE_EQ(printer.Find("4.95")->x + 4 * 120, 9331);
  EXPECT_DOUBLE_EQ(printer.Find("2.50")->x + 4 * 120, 10138);
  EXPECT_DOUBLE_EQ(printer.Find("7.50")->x + 4 * 120, 10944);
  // "Qnty" reaches past its stop by the width of its last character.
  EXPECT_DOUBLE_EQ(printer.Find("Qnty")->x + 3 * 120, 922);
  EXPECT_TRUE(printer.Find("Qnty")->font.Underline);
  EXPECT_EQ(printer.Find("MAGAZINES")->font.Size, 11);
  EXPECT_TRUE(printer.Find("Monthly")->font.Italic);
  EXPECT_EQ(printer.Find("Alpha Monthly #5")->font, (PrinterFont{"Courier New", 10}));

  // The leader runs from the end of the text to the cover price, 0.8 lines below the top.
  const PrintedText* item = printer.Find("Alpha Monthly #5");
  // "Alpha Monthly #5" is 16 characters long, so the leader starts at 1152 + 1920 and ends where
  // the four-character "4.95" begins.
  const bool leader = std::any_of(printer.lines.begin(), printer.lines.end(), [&](const PrintedLine& l) {
    return l.x1 == 1152 + 16 * 120 && l.x2 == 9331 - 4 * 120 && l.y1 == item->y + 192 && l.y2 == l.y1;
  });
  EXPECT_TRUE(leader);
  EXPECT_EQ(f.ui.statusTexts[1].back(), "Ready");
  EXPECT_FALSE(f.ui.cancelDialogOpen);
}

TEST_F(OrderPrintoutTest, EntireFormPrintsRowsWithoutQuantityBlankAndSkipsTextKinds) {
  f.core.settings.SetPrintAllItems(true);
  f.SetRows({Ordered(0, "Unordered"), {RowKind::RedText, "", "Sold out", "", "", "", ""}, Ordered(2, "Ordered")});
  f.Print();
  EXPECT_FALSE(Printed("Sold out"));
  const PrintedText* line = printer.Find("Unordered #5");
  ASSERT_NE(line, nullptr);
  // No quantity and a blank total on the unordered line.
  const auto& texts = printer.texts;
  const auto at =
      std::find_if(texts.begin(), texts.end(), [](const PrintedText& t) { return t.text == "Unordered #5"; });
  // In drawing order, the text just before the unordered title is the Total heading, so no
  // quantity was drawn. The third text after it, the line total, is empty.
  EXPECT_EQ((at - 1)->text, "Total");
  EXPECT_EQ((at + 3)->text, "");
}

TEST_F(OrderPrintoutTest, NothingOrderedPrintsHeaderAndPageNumberOnly) {
  f.SetRows({Heading("MAGAZINES"), Ordered(0, "Alpha")});
  f.Print();
  // With nothing ordered, even the heading is left out, and only the header texts and the page
  // number print.
  EXPECT_FALSE(Printed("MAGAZINES"));
  EXPECT_FALSE(Printed("SUBTOTAL"));
  EXPECT_TRUE(Printed("Page 1"));
  EXPECT_FALSE(Printed("Page 2"));
}

TEST_F(OrderPrintoutTest, LongTitlesAreShortenedTwoCharactersAtATime) {
  // 68 characters of room for title and issue; a shortened one must leave 6 more for "999.99".
  struct Case {
    std::string title, printed;
  } cases[] = {
      {"Short title", "Short title #5"},
      {std::string(65, 'w'), std::string(65, 'w') + " #5"},
      {std::string(80, 'x'), std::string(55, 'x') + "... #5"},
  };
  for (const Case& c : cases) {
    RecordingPrinter p;
    PrintoutFixture fixture{p};
    fixture.SetRows({Ordered(1, c.title)});
    fixture.Print();
    EXPECT_NE(p.Find(c.printed), nullptr) << c.title;
  }
  // Never below 14 characters: the loop stops at a title under 16.
  RecordingPrinter narrow;
  narrow.Font.Size = 10;
  // At size 10, a width of 1000 twips holds too few characters, so the result is the shortest
  // allowed: 11 letters and "...".
  EXPECT_EQ(ShortenedTitle(narrow, std::string(40, 'z'), "#5", 1000), std::string(11, 'z') + "...");
}

TEST_F(OrderPrintoutTest, LongIssuesAreShortenedLikeTitlesToStayBeforeTheListPriceStop) {
  // 68 characters of room; a shortened line must leave 6 more for "999.99".
  struct Case {
    std::string title, issue, printed;
  } cases[] = {
      {"Alpha", std::string(100, 'i'), "Alpha " + std::string(53, 'i') + "..."},
      // The title first, down to its shortest; then the issue.
      {std::string(80, 'x'), std::string(80, 'y'), std::string(11, 'x') + "... " + std::string(43, 'y') + "..."},
      {"Alpha", std::string(62, 'i'), "Alpha " + std::string(62, 'i')},
  };
  for (const Case& c : cases) {
    RecordingPrinter p;
    PrintoutFixture fixture{p};
    PrintRow row = Ordered(1, c.title);
    row.issue = c.issue;
    fixture.SetRows({row});
    fixture.Print();
    const PrintedText* line = p.Find(c.printed);
    ASSERT_NE(line, nullptr) << c.title << " " << c.issue;
    // 120 twips a character at 10 points.
    EXPECT_LE(line->x + 120.0 * static_cast<double>(line->text.size()), 9331);
  }
}

TEST_F(OrderPrintoutTest, FullPageBreaksWithTheHeaderAgainAndNumbersPages) {
  // 120 items run the form past two pages.
  f.SetRows(ManyOrderedRows(120));
  f.Print();
  EXPECT_TRUE(Printed("Page 2"));
  EXPECT_TRUE(Printed("Page 3"));
  const std::vector<std::string> second = printer.PageTexts(2);
  ASSERT_GE(second.size(), 3u);
  EXPECT_EQ(second[0], "Ann B Reader - 4711");
  // Index 1 is the form title line, so index 2 is the first column heading, printed again on each
  // page.
  EXPECT_EQ(second[2], "Qnty");
  // Nothing lands in the last three lines of a page but its number.
  for (const PrintedText& t : printer.texts) {
    if (t.font.Size == 10 && !t.font.Bold) {
      // Body text is 10-point and not bold, and its top stays above the height less two lines,
      // which leaves the foot of the page to the page number.
      EXPECT_LT(t.y, printer.height - 2 * 240) << t.text;
    }
  }
  // The heading prints once, before the first item.
  EXPECT_EQ(std::count_if(printer.texts.begin(), printer.texts.end(),
                          [](const PrintedText& t) { return t.text == "MAGAZINES"; }),
            1);
  // The last cancel label names page printer.page - 1.
  EXPECT_EQ(f.ui.cancelLabels.back(),
            "Printing Page " + std::to_string(printer.page - 1) + "\rPress Cancel to Abort...");
}

TEST_F(OrderPrintoutTest, ColumnHeadingsKeepABlankBetweenThemInWideFonts) {
  // The stops put "Our Price" where these wide letters of "List Price" still are.
  f.SetRows({Ordered(1, "Alpha")});
  f.Print();
  const double blank = 120;
  const PrintedText* list = printer.Find("List Price");
  const PrintedText* our = printer.Find("Our Price");
  const PrintedText* total = printer.Find("Total");
  // The 10-character List Price ends at its 9331 stop. Our Price would start before that point, so
  // it is pushed to one blank past it, and Total follows Our Price plus a blank.
  EXPECT_DOUBLE_EQ(list->x + 10 * 120, 9331);  // still ends at its stop
  EXPECT_DOUBLE_EQ(our->x, list->x + 10 * 120 + blank);
  EXPECT_GE(total->x, our->x + 9 * 120 + blank);

  // On a page wide enough the headings stand where the stops put them.
  RecordingPrinter wide;
  wide.width = 40000;
  PrintoutFixture g{wide};
  g.SetRows({Ordered(1, "Alpha")});
  g.Print();
  // On a 40000-twip page the 88 % and 95 % stops fall at 35200 and 38000, far enough apart that
  // the headings keep their places.
  EXPECT_DOUBLE_EQ(wide.Find("Our Price")->x, 35200 - 7 * 120);
  EXPECT_DOUBLE_EQ(wide.Find("Total")->x, 38000 - 4 * 120);
}

TEST_F(OrderPrintoutTest, AHeadingIsNeverLeftAloneAtTheFootOfAPage) {
  // Wherever the page ends, the headings print on the page of the item under them.
  for (int rows = 45; rows <= 60; ++rows) {
    RecordingPrinter p;
    PrintoutFixture g{p};
    std::vector<PrintRow> form = ManyOrderedRows(rows);
    form.push_back(Heading("SECOND"));
    form.push_back(SubHeading("Weeklies"));
    form.push_back(Note("Indented below"));
    form.push_back(Ordered(1, "  Last"));
    g.SetRows(form);
    g.Print();
    const int page = p.Find("  Last #5")->page;
    EXPECT_EQ(p.Find("SECOND")->page, page) << rows;
    EXPECT_EQ(p.Find("Weeklies")->page, page) << rows;
    EXPECT_EQ(p.Find("Indented below")->page, page) << rows;
    EXPECT_EQ(p.Find("Page 1")->page, 1) << rows;
  }
}

TEST_F(OrderPrintoutTest, TotalsThatDoNotFitStartANewPage) {
  // Find the number of rows that leaves less than 9.5 lines on the first page.
  int rows = 1;
  // The probe counts rows upward until SUBTOTAL moves to page 2, with a cap of 100 rows.
  for (;; ++rows) {
    RecordingPrinter p;
    PrintoutFixture probe{p};
    probe.SetRows(ManyOrderedRows(rows));
    probe.Print();
    if (p.Find("SUBTOTAL")->page == 2) break;
    ASSERT_LT(rows, 100);
  }
  f.SetRows(ManyOrderedRows(rows));
  f.Print();
  const PrintedText* subtotal = printer.Find("SUBTOTAL");
  EXPECT_EQ(subtotal->page, 2);
  EXPECT_EQ(printer.PageTexts(2).front(), "Ann B Reader - 4711");
  // The totals move to page 2 as a whole, which starts with the header, while the last item stays
  // on page 1.
  EXPECT_EQ(printer.Find("Title " + std::to_string(rows - 1) + " #5")->page, 1);
}

TEST_F(OrderPrintoutTest, FrequencyLineOnlyForSentOrdersAndServiceCharges) {
  struct Case {
    std::int16_t sent, freq;
    std::string line, charge;
  } cases[] = {
      {0, 4, "", "Service Charge for Weekly Shipping"},
      {1, 1, "Ship Frequency: Once-a-Month (Order Sent to Quarnwick)", ""},
      {1, 2, "Ship Frequency: Twice-a-Month (Order Sent to Quarnwick)",
       "Service Charge for Twice-A-Month Shipping"},
      {1, 4, "Ship Frequency: Weekly (Order Sent to Quarnwick)", "Service Charge for Weekly Shipping"},
  };
  for (const Case& c : cases) {
    RecordingPrinter p;
    PrintoutFixture fixture{p};
    fixture.form.SavedHeader.OrderSent = static_cast<OrderSentMarker>(c.sent);
    fixture.form.SavedHeader.ShipFreq = c.freq;
    fixture.SetRows({Ordered(1, "Alpha")});
    fixture.Print();
    const std::vector<std::string> texts = p.PageTexts(1);
    // When the order was sent, the frequency line is the third text on page 1, after the two
    // header lines.
    EXPECT_EQ(texts[2] == c.line, !c.line.empty()) << c.sent << c.freq;
    if (!c.charge.empty()) {
      const auto at = std::find(texts.begin(), texts.end(), c.charge);
      ASSERT_NE(at, texts.end());
      // The amount follows its caption: 15.00 for weekly shipping and 5.00 for twice a month.
      EXPECT_EQ(*(at + 1), c.freq == 4 ? "15.00" : "5.00");
    }
  }
}

TEST_F(OrderPrintoutTest, TaxLineForWisconsinInAnyCaseAndCouponCaption) {
  // The lower-case "wi" still gets the WI tax line. The coupon caption carries the code and
  // percent, and the stored balance date prefixes the balance caption.
  f.customer.ShipState = "wi";
  f.core.settings.SetAccountBalanceDate("04/30");
  f.SetRows({Ordered(2, "Alpha")});
  f.totals.SalesTax = 0.28;
  f.totals.AppliedCouponCode = "SPRING";
  f.totals.AppliedCouponPercent = 10;
  f.totals.CouponCredit = -0.5;
  f.Print();
  EXPECT_TRUE(Printed("WI Sales Tax"));
  EXPECT_TRUE(Printed("0.28"));
  EXPECT_TRUE(Printed("Coupon (SPRING) 10%"));
  EXPECT_TRUE(Printed("-0.50"));
  EXPECT_TRUE(Printed("04/30 Account Balance"));
}

TEST_F(OrderPrintoutTest, NotesPrintOnlyBeforeIndentedItems) {
  // A note prints only when the next item is indented with leading blanks. So "Indented note"
  // before "  Deep" prints, but not the plain note before "Flat" or "Never" before "Other".
  f.SetRows({Heading("BOOKS"), Note("Plain note"), Ordered(1, "Flat"), Note("Indented note"), Ordered(1, "  Deep"),
             Heading("OTHER"), Note("Never"), Ordered(1, "Other")});
  f.Print();
  EXPECT_FALSE(Printed("Plain note"));
  EXPECT_TRUE(Printed("Indented note"));
  EXPECT_FALSE(Printed("Never"));
  EXPECT_TRUE(printer.Find("Indented note")->font.Italic);
}

TEST_F(OrderPrintoutTest, NoFormLoadedCancelledSetupAndCancelledRows) {
  f.SetRows({Ordered(1, "Alpha")});
  f.grid.SetVisible(false);
  // A hidden grid means no form is loaded, so a Print Message box shows and the print setup dialog
  // never opens.
  f.ui.Answer(MsgAnswer::Ok);
  f.Print();
  ASSERT_EQ(f.ui.messages.size(), 1u);
  EXPECT_EQ(f.ui.messages[0].title, "Print Message");
  EXPECT_EQ(printer.setupDialogs, 0);

  f.grid.SetVisible(true);
  // Refusing the print setup dialog ends printing before any document is started.
  printer.setupAnswer = false;
  f.Print();
  EXPECT_EQ(printer.documents, 0);

  // A cancel ends the rows but the totals, the page number and the document still print.
  printer.setupAnswer = true;
  f.SetRows(ManyOrderedRows(50));
  // onYield runs while printing and presses Cancel once "Title 3 #5" is drawn, so later items such
  // as Title 5 never print.
  f.ui.onYield = [&] {
    if (f.ui.cancelDialogOpen && printer.Find("Title 3 #5")) f.ui.PressCancel();
  };
  f.Print();
  EXPECT_EQ(printer.documents, 1);
  EXPECT_FALSE(Printed("Title 5 #5"));
  EXPECT_TRUE(Printed("SUBTOTAL"));
  EXPECT_TRUE(Printed("Page 1"));
}

TEST_F(OrderPrintoutTest, MissingFontOpensPageSetupAndStopsWhenStillMissing) {
  f.core.settings.SetPrintTitleFont("Gone Font");
  f.SetRows({Ordered(1, "Alpha")});
  f.Print();  // the page setup window is cancelled
  // The missing title font opens the page setup window once. When that window is cancelled,
  // nothing prints and no message shows.
  ASSERT_EQ(f.window.shown.size(), 1u);
  EXPECT_EQ(printer.documents, 0);
  EXPECT_TRUE(f.ui.messages.empty());

  // Choosing a font the printer has lets the next Print run, with the header in that font.
  f.window.answer = [](PageSetupChoices& c) { c.TitleFont = "Arial"; };
  f.Print();
  EXPECT_EQ(printer.documents, 1);
  EXPECT_EQ(printer.Find("Ann B Reader - 4711")->font.Name, "Arial");
}

TEST_F(OrderPrintoutTest, MissingFontsPrintInMetricCompatibleOnesWithoutPageSetup) {
  f.core.settings.SetPrintTitleFont("Times New Roman");
  f.core.settings.SetPrintItemFont("Arial");
  printer.fonts = {"DejaVu Sans", "Liberation Sans", "Liberation Serif"};
  // Each missing font is replaced by the metric-compatible font the printer has, so the page setup
  // window stays closed.
  printer.metricCompatible = {{"Times New Roman", "Liberation Serif"}, {"Arial", "Liberation Sans"}};
  f.SetRows({Ordered(1, "Alpha")});
  f.Print();
  EXPECT_TRUE(f.window.shown.empty());
  EXPECT_EQ(printer.documents, 1);
  std::set<std::string> used;
  for (const PrintedText& text : printer.texts) used.insert(text.font.Name);
  EXPECT_EQ(used, (std::set<std::string>{"Liberation Sans", "Liberation Serif"}));
  EXPECT_EQ(printer.Find("Ann B Reader - 4711")->font.Name, "Liberation Serif");
  // The stored choices stay: a printer that has the designed fonts prints in them again.
  EXPECT_EQ(f.core.settings.PrintTitleFont(), "Times New Roman");
  EXPECT_EQ(f.core.settings.PrintItemFont(), "Arial");

  // A compatible font the printer lacks is no help: the page setup asks.
  printer.metricCompatible["Arial"] = "Arimo";
  f.Print();
  EXPECT_EQ(f.window.shown.size(), 1u);
  EXPECT_EQ(printer.documents, 1);
}

TEST_F(OrderPrintoutTest, PreviewDrawsTheSamePagesWithoutThePrintSetupDialog) {
  struct Preview : PrintPreviewWindow {
    int runs = 0;
    void Run(const std::function<void()>& drawPages) override {
      ++runs;
      drawPages();
      drawPages();  // the window may ask for the pages again
    }
  } preview;
  f.SetRows({Ordered(1, "Alpha")});
  f.grid.SetVisible(false);
  f.ui.Answer(MsgAnswer::Ok);
  // With no form loaded, preview shows the same message and the preview window never runs.
  f.printout.PrintPreview(preview);
  ASSERT_EQ(f.ui.messages.size(), 1u);
  EXPECT_EQ(f.ui.messages[0].title, "Print Message");
  EXPECT_EQ(preview.runs, 0);

  // A font the printer lacks is settled in the page setup before the window opens.
  f.grid.SetVisible(true);
  f.core.settings.SetPrintTitleFont("Gone Font");
  f.printout.PrintPreview(preview);
  // The page setup window is shown before the preview opens, and when it is cancelled the preview
  // does not run.
  EXPECT_EQ(f.window.shown.size(), 1u);
  EXPECT_EQ(preview.runs, 0);

  f.window.answer = [](PageSetupChoices& c) { c.TitleFont = "Arial"; };
  f.printout.PrintPreview(preview);
  // Each drawPages call counts as one document on the recording printer, so one run gives two, and
  // the print setup dialog is never used.
  EXPECT_EQ(preview.runs, 1);
  EXPECT_EQ(f.window.shown.size(), 2u);
  EXPECT_EQ(printer.setupDialogs, 0);
  EXPECT_EQ(printer.documents, 2);
  EXPECT_EQ(printer.PageTexts(1), printer.PageTexts(2));  // each drawing starts again at page 1
}

TEST_F(OrderPrintoutTest, AFailureGivesUpTheDocument) {
  struct FailingPrinter : RecordingPrinter {
    // A StartPage that throws ends printing: the message quotes the exception text, and the
    // document is killed rather than finished.
    void StartPage() override { throw std::runtime_error("out of paper"); }
  } failing;
  PrintoutFixture g{failing};
  g.SetRows({Ordered(1, "Alpha")});
  g.ui.Answer(MsgAnswer::Ok);
  g.Print();
  ASSERT_EQ(g.ui.messages.size(), 1u);
  EXPECT_EQ(g.ui.messages[0].text,
            "An error occurred while printing your order. Please contact Quarnwick for technical assistance. "
            "(Error description: out of paper)");
  EXPECT_EQ(failing.killedDocuments, 1);
  EXPECT_EQ(failing.documents, 0);
}
