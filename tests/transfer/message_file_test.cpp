/*
 * Tests the waiting-message file EMail.TXT, which MessageFile writes and reads back for one
 * customer, and the sender line it puts in the header. A stored message is three CR LF header
 * lines, ATTN, FROM and PHONE, followed by the text with its line ends turned to CR LF and one
 * closing CR LF; reading gives back the department and text as typed. Text that is empty or only
 * blanks removes the file instead. A file whose first line is not an ATTN header reads as no
 * message, and a failed write shows a warning and leaves the earlier message in place.
 */
#include "transfer/message_file.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/scripted_ui.h"
#include "support/temp_dir.h"
#include "support/unwritable_dir.h"

namespace {

class MessageFileTest : public ::testing::Test {
 protected:
  // Members are built in declaration order: ui gets the clock, core gets both, and file is made
  // from core and customer before this body sets the paths and the customer's fields.
  MessageFileTest() {
    core.InitProgramPaths(dir.dir());
    customer.AccNum = 1234;
    customer.FirstName = "Mary";
    customer.LastName = "Smith";
    customer.HomeFone = "(555) 010-4477";
    // The PHONE line prints WorkFone, whatever text it holds, after the home number and three
    // spaces.
    customer.WorkFone = "mary@example.com";
  }

  TempDir dir;
  FakeClock clock;
  ScriptedUi ui{&clock};
  AppCore core{ui, clock};
  CustomerRecord customer;
  MessageFile file{core, customer};
};

// Each write error message must end with this text, right after its closing bracket.
const std::string kTechSupport =
    " Please contact Quarnwick at (555) 014-2870 if you would like technical assistance";

}  // namespace

// AccNum 0 gives "(New Customer)" in place of the number, and empty name parts are left out
// without doubling the spaces.
TEST(MessageSender, AccountNumberOrNewCustomerThenTheNames) {
  struct Case {
    std::int32_t accNum;
    std::string first, middle, last, sender;
  };
  const Case cases[] = {
      {1234, "Mary", "", "Smith", "Account # 1234 - Mary Smith"},
      {0, "Mary", "", "Smith", "(New Customer) - Mary Smith"},
      {77, "Mary", "Ann", "Smith", "Account # 77 - Mary Ann Smith"},
      {77, "", "", "Smith", "Account # 77 - Smith"},
  };
  for (const Case& c : cases) {
    CustomerRecord customer;
    customer.AccNum = c.accNum;
    customer.FirstName = c.first;
    customer.MidName = c.middle;
    customer.LastName = c.last;
    EXPECT_EQ(SenderLine(customer), c.sender);
  }
}

TEST_F(MessageFileTest, OneWordGivesFourLinesAndReadsBackWithItsDepartment) {
  ASSERT_TRUE(file.WriteMessageFile({"Computer Department", "Hello"}));
  EXPECT_EQ(dir.Read("EMail.TXT"),
            "ATTN:  Computer Department\r\nFROM:  Account # 1234 - Mary Smith\r\n"
            "PHONE: (555) 010-4477   mary@example.com\r\nHello\r\n");
  // The writer adds one closing CR LF and the reader drops it, which is why "Hello" comes back
  // without it.
  const auto read = file.ReadMessageFile();
  ASSERT_TRUE(read);
  EXPECT_EQ(read->department, "Computer Department");
  EXPECT_EQ(read->text, "Hello");
  EXPECT_TRUE(ui.messages.empty());
}

TEST_F(MessageFileTest, TextsAndDepartmentsComeBackAsTheyWereTyped) {
  // The second case ends in CR LF and must come back with it, so the reader removes only the one
  // line end the writer added. The byte \xe9 and an empty department also come back unchanged.
  const StoredMessage cases[] = {
      {"Back issues desk", "First line\r\n\r\nthird line, caf\xe9"},  // a department not in the list
      {"General Manager", "ends with an empty line\r\n"},
      {"", "  indented\r\n\tand tabbed  "},
  };
  for (const StoredMessage& message : cases) {
    ASSERT_TRUE(file.WriteMessageFile(message));
    const auto read = file.ReadMessageFile();
    ASSERT_TRUE(read);
    EXPECT_EQ(read->department, message.department);
    EXPECT_EQ(read->text, message.text);
  }
}

TEST_F(MessageFileTest, LineEndsOfAnyKindAreStoredAsCrLf) {
  // LF, CR and CR LF each become one CR LF, so this text is stored as the four lines a, b, c and
  // d.
  ASSERT_TRUE(file.WriteMessageFile({"Customer Service", "a\nb\rc\r\nd"}));
  const std::string stored = dir.Read("EMail.TXT");
  EXPECT_TRUE(stored.ends_with("mary@example.com\r\na\r\nb\r\nc\r\nd\r\n")) << stored;
}

TEST_F(MessageFileTest, AnEmptyMessageStoresNothingAndRemovesTheWaitingOne) {
  ASSERT_TRUE(file.WriteMessageFile({"Customer Service", "Hello"}));
  // Only spaces, tabs and line ends count as empty. After the first pass the file is already gone,
  // and the write must still succeed.
  for (const std::string text : {"", "   ", " \r\n \t\r\n"}) {
    ASSERT_TRUE(file.WriteMessageFile({"Customer Service", text}));
    EXPECT_FALSE(file.Exists());
    EXPECT_FALSE(file.ReadMessageFile());
  }
  EXPECT_TRUE(ui.messages.empty());
}

TEST_F(MessageFileTest, AFileThatIsNotAMessageIsIgnored) {
  dir.Write("EMail.TXT", "Dear Sirs,\r\nFROM:  x\r\nPHONE: y\r\ntext\r\n");
  EXPECT_FALSE(file.ReadMessageFile());
  std::filesystem::remove(dir.File("EMail.TXT"));
  dir.Write("email.txt", "ATTN:  Customer Service\r\n");  // found without regard to case, no text
  // The paths are set again after the lower-case file exists. A header with no text after it reads
  // as an empty message.
  core.InitProgramPaths(dir.dir());
  const auto read = file.ReadMessageFile();
  ASSERT_TRUE(read);
  EXPECT_EQ(read->text, "");
  EXPECT_TRUE(ui.messages.empty());
}

TEST_F(MessageFileTest, AFailedWriteIsReportedAndKeepsTheWaitingMessage) {
  ASSERT_TRUE(file.WriteMessageFile({"Customer Service", "Old"}));
  const ScopedUnwritableDir locked(dir.dir());
  if (!locked.Works()) GTEST_SKIP() << "the directory cannot be made unwritable here";
  // One Ok for each of the two warnings: the refused write, and the removal that the empty message
  // asks for.
  ui.Answer(MsgAnswer::Ok);
  ui.Answer(MsgAnswer::Ok);
  EXPECT_FALSE(file.WriteMessageFile({"Customer Service", "New"}));
  EXPECT_FALSE(file.WriteMessageFile({"Customer Service", ""}));  // cannot remove it either
  ASSERT_EQ(ui.messages.size(), 2u);
  EXPECT_EQ(ui.messages[0].title, "File Write Error");
  EXPECT_EQ(ui.messages[0].text.rfind("An error occurred while writing to the E-Mail message file. (Error "
                                      "description: ",
                                      0),
            0u);
  EXPECT_TRUE(ui.messages[0].text.ends_with(")" + kTechSupport));
  EXPECT_EQ(ui.messages[0].icon, MsgIcon::Warning);
  EXPECT_EQ(file.ReadMessageFile()->text, "Old");
}
