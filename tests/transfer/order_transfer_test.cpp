// The order-transfer file and the File menu command that leaves one for e-mail.

#include "transfer/order_transfer.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "customer/counting_customer_window.h"
#include "customer/customer_file_format.h"
#include "customer/customer_fixture.h"
#include "orderform/order_form_fixture.h"

namespace {

// As these names show, the account gives its last five digits with leading zeros and the sequence
// gives two digits. The extension is the form name's fourth character followed by its sixth and
// seventh: "1998_07" gives 8 and 07, and "DEC2026" gives 2 and 26.
TEST(TransferFileName, TakesTheAccountsLastFiveDigitsTheSequenceAndTheFormsYearAndMonth) {
  EXPECT_EQ(TransferFileName(1234, 1, "1998_07"), "01234_01.807");
  EXPECT_EQ(TransferFileName(7, 20, "2026-12"), "00007_20.612");
  EXPECT_EQ(TransferFileName(1234567, 3, "1998_07"), "34567_03.807");
  EXPECT_EQ(TransferFileName(0, 1, "DEC2026"), "00000_01.226");
}

// Frequency 1 passes even with state HI. Frequency 2 passes with state WI and code N4 in the USA,
// while state HI, code U4 or a country other than USA draws a refusal; the last has its own text.
TEST(ShipFreqRefusal, TwiceAMonthAndWeeklyShipOnlyToTheUsaOutsideThePostalService) {
  CustomerRecord record;
  record.ShipCountry = "USA";
  record.ShipState = "WI";
  record.ShipCode = "N4";
  const std::string nonUsa =
      "The shipping frequency must be once-a-month for non-USA orders.\r\n\r\nPlease change this before sending "
      "your order.";
  const std::string usps =
      "The shipping frequency must be once-a-month for USPS orders.\r\n\r\nPlease change this before sending your "
      "order.";
  EXPECT_EQ(ShipFreqRefusal(record, 2), std::nullopt);
  record.ShipState = "HI";
  EXPECT_EQ(ShipFreqRefusal(record, 4), usps);
  EXPECT_EQ(ShipFreqRefusal(record, 1), std::nullopt);
  record.ShipState = "WI";
  record.ShipCode = "U4";
  EXPECT_EQ(ShipFreqRefusal(record, 2), usps);
  record.ShipCountry = "Canada";
  EXPECT_EQ(ShipFreqRefusal(record, 2), nonUsa);
}

class CreateTransferFile : public OrderFormTest {
 protected:
  // MAY2026 is made current, so the saved order is MAY2026.ORD, and with account 48213 the target
  // is 48213_01.226.
  CreateTransferFile() {
    info.record = SampleRecord();
    form2.Current().MakeCurrent("MAY2026");
  }

  std::string Target() const { return dir.File("48213_01.226"); }

  // form2 shares info.record with the transfer and is declared before transfer, which is built
  // from it.
  OrderForm form2{core, grid, info.record, postage, view, dates, clipboard};
  CountingCustomerWindow customerWindow;
  int& customerWindows = customerWindow.shown;
  OrderTransfer transfer{core, info, form2, grid, customerWindow};
};

TEST_F(CreateTransferFile, WritesTheCustomerRecordThenTheSavedOrderAndNamesTheSupportAddress) {
  WriteSaved(SavedOrderBytes(1, 0, {{2, "A1000001"}, {1, "B2000002"}}));
  WriteForm(SampleItems());
  form2.LoadOrderForm();
  ASSERT_TRUE(grid.Visible());
  // Answers are queued in the order the dialogs appear.
  ui.Answer(MsgAnswer::Yes);  // Verify File Creation
  ui.Answer(MsgAnswer::Ok);   // File Creation Successful
  ui.Answer(MsgAnswer::Ok);   // New Address Info

  transfer.CreateOrderTransferFile();

  const std::string bytes = dir.Read("48213_01.226");
  const std::string saved = dir.Read("MAY2026.ORD");
  ASSERT_GT(bytes.size(), saved.size());
  EXPECT_EQ(bytes.substr(bytes.size() - saved.size()), saved);
  CustomerRecord read;
  // DecodeCustomerRecord returns how many bytes the record took, so the record plus the saved
  // order must make up the whole file.
  const std::size_t recordSize = DecodeCustomerRecord(bytes, read);
  EXPECT_EQ(read.AccNum, 48213);
  EXPECT_EQ(read.LastName, info.record.LastName);
  EXPECT_EQ(bytes.size() - recordSize, saved.size());
  struct stat status {};
  ASSERT_EQ(stat(Target().c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 077, 0u);  // the customer's card data: the owner's alone
  // The temporary file built along the way is gone after success.
  EXPECT_FALSE(FileExists(dir.File("~TEMPORD.TMP")));

  ASSERT_EQ(ui.messages.size(), 3u);
  EXPECT_EQ(ui.messages[1].title, "File Creation Successful");
  EXPECT_EQ(ui.messages[1].text, "The file \"" + Target() +
                                     "\" was successfully created.\r\n\r\nYou can now send this file to "
                                     "\"orders@quarnwick.com\" as an email file attachment.");
  EXPECT_EQ(ui.messages[2].title, "New Address Info");
  // After the command both address switches are 0.
  EXPECT_EQ(info.record.NewShipAddress, 0);
  EXPECT_EQ(info.record.NewBillAddress, 0);

  // Again: the file is replaced, and the switches are already off.
  ui.Answer(MsgAnswer::Yes);
  ui.Answer(MsgAnswer::Ok);
  transfer.CreateOrderTransferFile();
  EXPECT_EQ(ui.messages.size(), 5u);
  EXPECT_EQ(ui.messages.back().title, "File Creation Successful");
}

TEST_F(CreateTransferFile, ASavedOrderNotYetWrittenGivesTheRecordAloneAndAnEmptyOrderFile) {
  // Called directly, the build asks nothing. A missing MAY2026.ORD is created empty, and the
  // temporary file holds the customer record alone.
  ASSERT_TRUE(transfer.BuildOrderTransferFile());
  const std::string bytes = dir.Read("~TEMPORD.TMP");
  CustomerRecord read;
  EXPECT_EQ(DecodeCustomerRecord(bytes, read), bytes.size());
  EXPECT_TRUE(FileExists(dir.File("MAY2026.ORD")));
  EXPECT_EQ(dir.Read("MAY2026.ORD"), "");
}

// One answer is queued for each refusal, and each step clears the cause of the one before. The
// checks are therefore met in this order: no form, no account number, shipping refusal, stale
// current form, declined verification, incomplete customer.
TEST_F(CreateTransferFile, EachRefusalEndsTheCommandWithItsMessageAndNoFile) {
  // No form loaded.
  ui.Answer(MsgAnswer::Ok);
  transfer.CreateOrderTransferFile();
  EXPECT_EQ(ui.messages.back().title, "Create File Message");
  EXPECT_EQ(ui.messages.back().text,
            "No order-file is loaded. Please choose File Open/Open Current from the menu to load an order-form.");

  WriteSaved(SavedOrderBytes(2, 0, {{2, "A1000001"}}));
  WriteForm(SampleItems());
  form2.LoadOrderForm();
  ASSERT_TRUE(grid.Visible());

  info.record.NewAccount = -1;
  ui.Answer(MsgAnswer::Ok);
  transfer.CreateOrderTransferFile();
  EXPECT_EQ(ui.messages.back().text, "For first-time orders, please contact Quarnwick for an account number.");

  info.record.NewAccount = 0;
  info.record.ShipCountry = "Canada";
  ui.Answer(MsgAnswer::Ok);
  transfer.CreateOrderTransferFile();
  EXPECT_EQ(ui.messages.back().title, "Send Order Message");

  info.record.ShipCountry = "USA";
  core.settings.SetOrderFile("JUN2026");
  // Cancel leaves the setting at JUN2026. The Yes below makes MAY2026 current before the command
  // goes on to Verify File Creation.
  ui.Answer(MsgAnswer::Cancel);  // Order Not Current
  transfer.CreateOrderTransferFile();
  EXPECT_EQ(ui.messages.back().title, "Order Not Current");
  EXPECT_EQ(core.settings.OrderFile(), "JUN2026");

  ui.Answer(MsgAnswer::Yes);  // mark it current
  ui.Answer(MsgAnswer::No);   // Verify File Creation
  transfer.CreateOrderTransferFile();
  EXPECT_EQ(core.settings.OrderFile(), "MAY2026");
  EXPECT_EQ(ui.messages.back().title, "Verify File Creation");

  // With the last name empty, the customer window is shown once and the record stays incomplete.
  info.record.LastName.clear();
  ui.Answer(MsgAnswer::Ok);
  transfer.CreateOrderTransferFile();
  EXPECT_EQ(customerWindows, 1);
  EXPECT_FALSE(info.CustomerInfoComplete());

  // None of the refused runs left the target or the temporary file behind.
  EXPECT_FALSE(FileExists(Target()));
  EXPECT_FALSE(FileExists(dir.File("~TEMPORD.TMP")));
}

TEST_F(CreateTransferFile, AFailedBuildLeavesNoTemporaryFile) {
  // A saved order that cannot be read (a directory of its name).
  std::filesystem::create_directory(dir.File("MAY2026.ORD"));
  ui.Answer(MsgAnswer::Ok);
  EXPECT_FALSE(transfer.BuildOrderTransferFile());
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].title, "Create Order-File Error");
  EXPECT_EQ(ui.messages[0].text.rfind("A program error occurred while creating an order-form file for transfer. "
                                      "(Error: ",
                                      0),
            0u);
  // The failed build must delete its partial temporary file.
  EXPECT_FALSE(FileExists(dir.File("~TEMPORD.TMP")));
}

}  // namespace
