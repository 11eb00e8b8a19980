/*
 * Tests the recovery journal, which records quantity changes made since the order was last saved.
 * JournalTest loads the small undo form with a backdated saved order that gives row 1 a quantity
 * of 2. Tests then type quantities, call Tick to write the journal, and start a second OrderForm
 * over the same directory, as the program would after being killed. A load then offers recovery,
 * drops a journal older than the saved order, or sets a bad journal aside under another name and
 * says so once.
 */
#include "orderform/order_journal.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>

#include "base/temporary_files.h"
#include "order_form_fixture.h"
#include "orderform/order_journal_format.h"

namespace {

namespace fs = std::filesystem;

constexpr char kJournal[] = ".MAY2026.ORD.journal";

// The form of the undo tests (UndoFormItems), saved a while before the journal.
struct JournalTest : OrderFormTest {
  void SetUp() override {
    WriteForm(UndoFormItems());
    WriteSaved(SavedOrderBytes(1, 0, {{2, "A1"}}));
    // Saved a while ago: whatever the journal holds came after it.
    fs::last_write_time(dir.File("MAY2026.ORD"), fs::file_time_type::clock::now() - std::chrono::minutes(5));
    form.LoadOrderForm();
    ASSERT_TRUE(grid.Visible());
  }
  bool JournalThere() const { return fs::exists(dir.File(kJournal)); }

  // The program as it starts again after a kill: a second order form over the same directory.
  struct Restarted {
    // Shares core, customer, postage, today and clipboard with the test but has its own grid, view
    // and form, so only what reached the directory survives the restart.
    explicit Restarted(JournalTest& test)
        : form(test.core, grid, test.customer, test.postage, view, test.today, test.clipboard) {
      form.Current().PointAt("MAY2026");
    }
    OrderGrid grid;
    RecordingView view;
    OrderForm form;
  };
};

}  // namespace

TEST_F(JournalTest, EachChangeIsWrittenOwnerOnlyAtTheNextTickAndComesBackAfterAKill) {
  // Row 3 is typed twice, so four changes reach the journal although only three rows differ from
  // the saved order.
  Type(3, "4");
  Type(5, "2");
  Type(6, "1");
  Type(3, "5");
  EXPECT_FALSE(JournalThere());  // kept in memory until the tick
  form.Journal().Tick();
  ASSERT_TRUE(JournalThere());
  EXPECT_EQ(fs::status(dir.File(kJournal)).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write);
  const std::string bytes = dir.Read(kJournal);
  // The journal holds one fixed-size record per change after its header; the last record carries
  // row 3's second value, 5.
  EXPECT_EQ(bytes.size(), JournalHeaderBytes("May 2026", 0).size() + 4 * kJournalRecordSize);
  const JournalContents contents = DecodeJournal(bytes);
  EXPECT_EQ(contents.FormName, "May 2026");
  ASSERT_EQ(contents.Entries.size(), 4u);
  EXPECT_EQ(contents.Entries[3].Row, 3);
  EXPECT_EQ(contents.Entries[3].ProdCode, "B2");
  EXPECT_EQ(contents.Entries[3].Quantity, 5);

  // The restarted form finds the journal newer than the saved order and asks Yes or No. Its
  // message counts 3 quantities, one per changed row.
  Restarted again(*this);
  ui.Answer(MsgAnswer::Yes);
  again.form.LoadOrderForm();
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].title, "Recover Order");
  EXPECT_EQ(ui.messages[0].buttons, MsgButtons::YesNo);
  EXPECT_TRUE(
      ui.messages[0].text.starts_with("Recover the 3 quantities changed since the order was last saved on "))
      << ui.messages[0].text;
  std::vector<std::string> recovered;
  for (int row = 1; row <= again.grid.RowCount(); ++row)
    recovered.emplace_back(again.grid.Text(GridColumn::Quantity, row));
  // Recovery reproduces every quantity and both totals of the killed form, marks the order changed
  // and names the undo step Recovery.
  EXPECT_EQ(recovered, Column(GridColumn::Quantity));
  EXPECT_EQ(again.form.Totals().Subtotal, form.Totals().Subtotal);
  EXPECT_EQ(again.form.Totals().GrandTotal, form.Totals().GrandTotal);
  EXPECT_TRUE(again.form.Form().OrderChanged());
  EXPECT_EQ(again.view.undoStep, "Recovery");
  // The recovered changes are still unsaved: the journal keeps them.
  EXPECT_EQ(DecodeJournal(dir.Read(kJournal)).Entries.size(), 3u);
}

// Answering No at start loads the form as saved, so row 3 stays empty, the order is unchanged and
// the journal file is deleted.
TEST_F(JournalTest, NoAtStartLoadsTheFormAndRemovesTheJournal) {
  Type(3, "4");
  form.Journal().Tick();
  Restarted again(*this);
  ASSERT_FALSE(again.grid.Visible());
  ui.Answer(MsgAnswer::No);
  again.form.OfferRecoveryAtStart();
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_TRUE(again.grid.Visible());
  EXPECT_EQ(again.grid.Text(GridColumn::Quantity, 3), "");
  EXPECT_FALSE(again.form.Form().OrderChanged());
  EXPECT_FALSE(JournalThere());
}

TEST_F(JournalTest, ASaveOrAnotherLoadLeavesNoJournal) {
  Type(3, "4");
  form.Journal().Tick();
  ASSERT_TRUE(JournalThere());
  form.SaveClicked();
  EXPECT_FALSE(JournalThere());
  // The next change begins a new one, which a load of the form (after the
  // customer chose not to save) drops.
  Type(5, "1");
  form.Journal().Tick();
  ASSERT_TRUE(JournalThere());
  form.LoadOrderForm();
  EXPECT_FALSE(JournalThere());
  EXPECT_TRUE(ui.messages.empty());
}

// The journal is dated 10 minutes back and the saved order 5, so the journal predates the save and
// is deleted without a message.
TEST_F(JournalTest, AJournalOlderThanTheSavedOrderIsRemovedWithoutAQuestion) {
  std::string bytes = JournalHeaderBytes("May 2026", 0);
  AppendJournalEntry(bytes, 3, "B2", 4);
  dir.Write(kJournal, bytes);
  fs::last_write_time(dir.File(kJournal), fs::file_time_type::clock::now() - std::chrono::minutes(10));
  form.LoadOrderForm();
  EXPECT_TRUE(ui.messages.empty());
  EXPECT_FALSE(JournalThere());
}

namespace {

struct BadJournal {
  const char* name;
  std::string bytes;
  const char* reason;
};

std::string GoodJournal(const std::string& form = "May 2026", const std::string& code = "B2") {
  std::string bytes = JournalHeaderBytes(form, 0);
  AppendJournalEntry(bytes, 5, "D4", 3);
  AppendJournalEntry(bytes, 3, code, 4);
  return bytes;
}

// Toggles bit 0x10 of the byte that lies fromEnd positions before the end.
std::string Flipped(std::string bytes, std::size_t fromEnd) {
  bytes[bytes.size() - fromEnd] ^= 0x10;
  return bytes;
}

struct SetAside : JournalTest, ::testing::WithParamInterface<BadJournal> {};

}  // namespace

// A bad journal is renamed to SetAsideJournalName with its bytes unchanged, and only the saved
// quantity of 2 in row 1 is shown. A second load asks nothing more, so the message count stays at
// 1.
TEST_P(SetAside, IsReportedRenamedAndNothingOfItApplied) {
  dir.Write(kJournal, GetParam().bytes);
  ui.Answer(MsgAnswer::Ok);
  form.LoadOrderForm();
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].title, "Order Recovery");
  EXPECT_EQ(ui.messages[0].text,
            std::string("The recovery journal of this order could not be used: ") + GetParam().reason +
                ". Nothing was recovered from it, and it was set aside as " + SetAsideJournalName(kJournal) + ".");
  EXPECT_FALSE(JournalThere());
  EXPECT_EQ(dir.Read(SetAsideJournalName(kJournal)), GetParam().bytes);
  EXPECT_EQ(Column(GridColumn::Quantity), (std::vector<std::string>{"2", "", "", "", "", ""}));
  EXPECT_FALSE(form.Form().OrderChanged());
  // Never offered again.
  form.LoadOrderForm();
  EXPECT_EQ(ui.messages.size(), 1u);
}

// Each case derives from a good two-entry journal for rows 5 and 3: cut inside a record or after
// six bytes, a byte flipped five from the end, the first four bytes replaced, another form name,
// or a code for row 3 that the form does not have there.
INSTANTIATE_TEST_SUITE_P(
    OrderJournal, SetAside,
    ::testing::Values(
        BadJournal{"CutShortInARecord", GoodJournal().substr(0, GoodJournal().size() - 3), "it is cut short"},
        BadJournal{"CutShortInTheHeader", GoodJournal().substr(0, 6), "it is cut short"},
        BadJournal{"ARecordFailsItsCheck", Flipped(GoodJournal(), 5), "it is damaged"},
        BadJournal{"NotAJournal", "QOJ9" + GoodJournal().substr(4), "it is damaged"},
        BadJournal{"OfAnotherForm", GoodJournal("April 2026"), "it was written for another order-form"},
        BadJournal{"OfAnotherEditionOfTheForm", GoodJournal("May 2026", "ZZ9"),
                   "it was written for another order-form"}),
    [](const ::testing::TestParamInfo<BadJournal>& info) { return std::string(info.param.name); });

// Makes more changes to row 3 than kRewriteAbove allows, yet after the tick only one entry per row
// remains. Entries stay in the order each row first changed and hold each row's last value.
TEST_F(JournalTest, GoingBackAndForthKeepsTheFileToWhatItsRowsNeed) {
  Type(3, "4");
  Type(5, "1");
  // As undo and redo of a large step would: the same rows over and over.
  const int changes = static_cast<int>(OrderJournal::kRewriteAbove / kJournalRecordSize) + 100;
  for (int i = 0; i < changes; ++i) form.Journal().QuantityChanged(3, "B2", static_cast<std::int16_t>(1 + i % 9));
  form.Journal().Tick();
  const JournalContents contents = DecodeJournal(dir.Read(kJournal));
  ASSERT_EQ(contents.Entries.size(), 2u);
  EXPECT_EQ(contents.Entries[0].Row, 3);
  // After `changes` iterations, the last value written is 1 + (changes - 1) % 9.
  EXPECT_EQ(contents.Entries[0].Quantity, 1 + (changes - 1) % 9);
  EXPECT_EQ(contents.Entries[1].Row, 5);
  EXPECT_EQ(contents.Entries[1].Quantity, 1);
  EXPECT_EQ(contents.FormName, "May 2026");
}
