/*
 * Tests saving an order to the form's .ORD file and exporting it as tab-delimited text, along with
 * the refusals and errors around both. All of it runs on the sample form in the fixture's
 * temporary directory. The expected bytes show the saved layout: a header with the form's issue
 * name and the shipping frequency, followed by one record per ordered item. A failed save leaves
 * the earlier file and the changed mark as they were.
 */
#include <gtest/gtest.h>

#include "order_form_fixture.h"

using namespace std::string_literals;

TEST_F(OrderFormTest, SavedOrderHoldsTheHeaderAndOneLinePerOrderedItem) {
  LoadSample();
  // The shipping frequency chosen here appears as the 4 in the saved header.
  form.ShipFreqClicked(4);
  Type(3, "12");
  Type(2, "3");
  Type(4, "1");
  ASSERT_TRUE(form.SaveOrder());
  // Each ordered item is stored as a two-byte little-endian quantity followed by its
  // eight-character code, in grid order. That gives 3 for row 2, 12 (0x0C) for row 3 and 1 for row
  // 4.
  const std::string expected = "1"s + "\x08\x00\x08\x00"s + "May 2026" + "\x04\x00"s + "\x00\x00"s +  //
                               "\x03\x00"s + "A1000001" + "\x0C\x00"s + "B2000002" + "\x01\x00"s + "C3000003";
  EXPECT_EQ(dir.Read("MAY2026.ORD"), expected);
  // A successful save clears the changed mark and leaves no progress bar showing.
  EXPECT_FALSE(form.OrderChanged());
  EXPECT_EQ(core.feedback.StatusText(), "Order saved");
  EXPECT_FALSE(ui.progressVisible);

  // Saving again without a change gives the same bytes, and the form reads them back.
  ASSERT_TRUE(form.SaveOrder());
  EXPECT_EQ(dir.Read("MAY2026.ORD"), expected);
  form.LoadOrderForm();
  EXPECT_EQ(grid.Text(GridColumn::Quantity, 3), "12");
  EXPECT_EQ(form.Form().SavedHeader.ShipFreq, 4);
}

TEST_F(OrderFormTest, OrderWithoutQuantitiesIsSavedAsTheHeaderAlone) {
  LoadSample();
  ASSERT_TRUE(form.SaveOrder());
  // With nothing ordered, the header alone is written, with the default frequency of 1.
  EXPECT_EQ(dir.Read("MAY2026.ORD"), "1"s + "\x08\x00\x08\x00"s + "May 2026" + "\x01\x00\x00\x00"s);
}

TEST_F(OrderFormTest, LongProductCodeIsCutToEightCharacters) {
  LoadSample();
  grid.SetText(GridColumn::ProdCode, 2, "A10000019999");
  Type(2, "1");
  ASSERT_TRUE(form.SaveOrder());
  // Item records start at byte 17, after the 1, 4, 8, 2 and 2 header bytes. The twelve-character
  // code keeps only its first eight.
  EXPECT_EQ(dir.Read("MAY2026.ORD").substr(17), "\x01\x00"s + "A1000001");
}

// The old saved order stays whole when the new one cannot be written.
TEST_F(OrderFormTest, FailedSaveKeepsThePreviousOrder) {
  const std::string previous = SavedOrderBytes(1, 0, {{2, "A1000001"}});
  WriteSaved(previous);
  LoadSample();
  grid.SetText(GridColumn::Quantity, 3, "40000");  // more than a saved line can hold
  form.Form().MarkOrderChanged();
  ui.Answer(MsgAnswer::Ok);
  EXPECT_FALSE(form.SaveOrder());
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].title, "File Save Error");
  EXPECT_EQ(ui.messages[0].text,
            "An error occurred while saving the order file. Please contact Quarnwick for technical assistance. "
            "(Error description: Overflow)");
  EXPECT_EQ(ui.messages[0].icon, MsgIcon::Warning);
  EXPECT_EQ(dir.Read("MAY2026.ORD"), previous);
  // The order stays marked changed, and neither the progress bar nor the busy pointer is left on
  // after the failure.
  EXPECT_TRUE(form.OrderChanged());
  EXPECT_FALSE(ui.progressVisible);
  EXPECT_FALSE(ui.busyPointer);

  // A directory that cannot take the file is reported with the system's reason.
  grid.SetText(GridColumn::Quantity, 3, "");
  // Moving the loaded form into a missing directory makes the save fail, while the old .ORD stays
  // untouched.
  form.Current().SetLoadedForm(dir.File("gone/MAY2026.PRD"));
  ui.Answer(MsgAnswer::Ok);
  EXPECT_FALSE(form.SaveOrder());
  EXPECT_EQ(ui.messages.at(1).text,
            "An error occurred while saving the order file. Please contact Quarnwick for technical assistance. "
            "(Error description: No such file or directory)");
  EXPECT_EQ(dir.Read("MAY2026.ORD"), previous);
}

TEST_F(OrderFormTest, NothingToSaveWithoutAForm) {
  // Both commands refuse with the same message, taking one queued answer each, and Save As opens
  // no file dialog.
  ui.Answer(MsgAnswer::Ok);
  ui.Answer(MsgAnswer::Ok);
  EXPECT_FALSE(form.SaveOrder());
  form.SaveAsClicked();
  ASSERT_EQ(ui.messages.size(), 2u);
  for (const RecordedMessage& message : ui.messages) {
    EXPECT_EQ(message.title, "Save Message");
    EXPECT_EQ(
        message.text,
        "Cannot Save - no order-form is loaded. Please choose File Open/Open Current from the menu to load an "
        "order-form.");
    EXPECT_EQ(message.icon, MsgIcon::Information);
  }
  EXPECT_TRUE(ui.fileDialogs.empty());
}

TEST_F(OrderFormTest, ExportSavesAChangedOrderAndWritesOneLinePerRecord) {
  LoadSample();
  Type(2, "2");
  Type(4, "7");
  // The queued file name answers the Save As dialog. Because the order has changed it is saved
  // first, so the status passes through Order saved before ending on Ready.
  ui.AnswerFileDialog(dir.File("export.txt"));
  form.SaveAsClicked();
  ASSERT_EQ(ui.fileDialogs.size(), 1u);
  EXPECT_EQ(ui.fileDialogs[0].title, "Save Order-Form File As");
  EXPECT_EQ(ui.fileDialogs[0].filter, "Text (Tab delimited)|*.txt");
  // The suggested name is the form's name with .txt in place of its extension.
  EXPECT_EQ(ui.fileDialogs[0].fileName, "MAY2026.txt");
  EXPECT_TRUE(ui.fileDialogs[0].confirmOverwrite);
  const auto& status = ui.statusTexts[1];
  EXPECT_NE(std::find(status.begin(), status.end(), "Order saved"), status.end());
  EXPECT_EQ(core.feedback.StatusText(), "Ready");
  EXPECT_FALSE(form.OrderChanged());
  // Every grid row is exported, and heading and text rows carry only their title. Quantity and
  // price fields are empty where the row has none, and each line ends in CR LF.
  EXPECT_EQ(dir.Read("export.txt"),
            "ORDER_QNTY\tPRODUCT_CODE\tTITLE\tISSUE\tLIST_PRICE\tCUST_PRICE\r\n"
            "\t\tNEW THIS MONTH\t\t\t\r\n"
            "2\tA1000001\tAlpha Monthly\tMay 26\t5.95\t3.95\r\n"
            "\tB2000002\tBeta Weekly\t#12\t4.50\t2.75\r\n"
            "7\tC3000003\tGamma Poster\t\t\t\r\n"
            "\t\tMagazines\t\t\t\r\n"
            "\tD4000004\tDelta Nights\tJun 26\t\t6.00\r\n"
            "\t\tSold out\t\t\t\r\n"
            "\t\tPlain text\t\t\t\r\n"
            "\t\tGreen text\t\t\t\r\n");
  EXPECT_TRUE(ui.messages.empty());
}
