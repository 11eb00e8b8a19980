// The FTP command engine against a scripted FtpClient, in virtual time: the busy
// log-on attempts, the listing, the log, the progress estimate and the refusals.

#include "ftp/ftp_engine.h"
#include "ftp/no_ftp_window.h"

#include <gtest/gtest.h>

#include "support/fake_ftp_client.h"
#include "support/fixed_date_source.h"
#include "support/scripted_ui.h"
#include "support/temp_dir.h"

namespace {

// The fields of a scripted reply, as these tests use them: state, code, reply text, listing or
// size text, the virtual milliseconds the command takes, and the bytes a download writes.
FakeFtpReply Busy() { return {kFtpStateError, kFtpServerBusy, "421 Too many connections.", "", 300, ""}; }
FakeFtpReply Listing(std::string names) {
  return {kFtpStateComplete, 226, "226 Transfer complete.", names, 50, ""};
}
FakeFtpReply Done(std::int64_t ms = 50) { return {kFtpStateComplete, 250, "250 OK.", "", ms, ""}; }

// Members are built in declaration order. The clock comes before the ui that yields on it, both
// come before core, and the engine comes last because it takes core, client, dates and window.
class FtpEngineTest : public ::testing::Test {
 protected:
  // Runs in the body, after every member is built, so downloads land in the temporary dir that
  // dir.Read inspects.
  FtpEngineTest() { core.paths.SetProgramDir(dir.dir()); }

  FtpServer Server() const { return {"ftp.example.test", 21, "orderer", "sekritpass", FtpTls::Try, ""}; }
  // Counts overlapping hits too, because each search restarts one character past the last one; for
  // example "aa" in "aaa" counts 2.
  int Count(const std::string& text) const {
    int n = 0;
    for (std::size_t at = engine.LogText().find(text); at != std::string::npos;
         at = engine.LogText().find(text, at + 1))
      ++n;
    return n;
  }

  FakeClock clock;
  ScriptedUi ui{&clock};
  AppCore core{ui, clock};
  TempDir dir;
  // A fixed date, so the timestamps in the log are predictable.
  FixedDateSource dates{CivilDateTime{2026, 12, 13, 17, 5, 9}};
  FakeFtpClient client{clock};
  NoFtpWindow window;
  FtpEngine engine{core, client, dates, window};
};

// Twenty busy replies of 300 ms account for only 6000 ms of virtual time. Reaching at least 160000
// ms therefore requires waits between attempts, and the error state is expected to be cleared
// after the single warning.
TEST_F(FtpEngineTest, TwentyBusyLogOnsEndWithServerBusyNoSoonerThan160Seconds) {
  for (int i = 0; i < 20; ++i) client.replies.push_back(Busy());
  ui.Answer(MsgAnswer::Ok);
  const std::int64_t start = clock.now;

  EXPECT_FALSE(engine.ConnectFtp(Server()));

  EXPECT_EQ(client.executed.size(), 20u);
  EXPECT_GE(clock.now - start, 160'000);
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].title, "Server Busy");
  EXPECT_EQ(
      ui.messages[0].text,
      "The FTP server is currently busy (too many connections). Please try again later\r\n\r\n Please contact "
      "Quarnwick at (555) 014-2870 if you would like technical assistance");
  EXPECT_EQ(ui.messages[0].icon, MsgIcon::Warning);
  EXPECT_EQ(Count("Connect failed (site busy), waiting to retry... (attempt "), 20);
  EXPECT_EQ(Count("(attempt 20 of 20)"), 1);
  EXPECT_FALSE(engine.ReportFtpErrors);
  EXPECT_EQ(engine.FtpLastErrorCode, 0);
  EXPECT_TRUE(engine.FtpLastErrorText.empty());
}

// Two busy replies, then the listing: the third attempt connects. The trailing CRLF leaves no
// empty entry.
TEST_F(FtpEngineTest, ABusyServerThatLetsTheThirdAttemptInConnectsAndLists) {
  client.replies = {Busy(), Busy(), Listing("files\r\norders\r\n")};
  EXPECT_TRUE(engine.ConnectFtp(Server()));
  EXPECT_TRUE(ui.messages.empty());
  EXPECT_EQ(engine.lstFTPFiles, (std::vector<std::string>{"files", "orders"}));
  EXPECT_EQ(client.server.password, "sekritpass");
  EXPECT_NE(engine.LogText().find("12/13/2026 5:05:09 PM - Connecting to ftp.example.test..."), std::string::npos);
}

TEST_F(FtpEngineTest, CancelBetweenBusyAttemptsDisconnectsAndSaysSoOnce) {
  for (int i = 0; i < 20; ++i) client.replies.push_back(Busy());
  // onYield runs each time the engine yields to the ui. Requesting the cancel after the second
  // command must stop any third command, quit once and show one information box.
  ui.onYield = [&] {
    if (client.executed.size() == 2) core.feedback.CancelRequested = true;
  };
  ui.Answer(MsgAnswer::Ok);
  EXPECT_FALSE(engine.ConnectFtp(Server()));
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].title, "Connect Message");
  EXPECT_EQ(ui.messages[0].text, "The connection was cancelled.");
  EXPECT_EQ(ui.messages[0].icon, MsgIcon::Information);
  EXPECT_TRUE(core.feedback.CancelRequested);
  EXPECT_EQ(client.executed.size(), 2u);
  EXPECT_EQ(client.quits, 1);
  EXPECT_FALSE(engine.FtpListingMode);
}

TEST_F(FtpEngineTest, ListingLinesBecomeSortedEntriesCutAt20Characters) {
  // Done answers the Cd. The listing then mixes letter case, a blank line, a name over 20
  // characters and a last line with no CRLF.
  client.replies = {Done(), Listing("zeta.bin\r\nALPHA.PR_\r\n\r\nThisNameIsLongerThan20.DS_\r\nbeta.txt")};
  ASSERT_TRUE(engine.ListFtpDirectory("/files/alt"));
  EXPECT_EQ(client.executed[0].kind, FtpCommand::Kind::Cd);
  EXPECT_EQ(client.executed[0].remote, "/files/alt");
  // Sorted ignoring case; the blank line stays an (empty) entry; the rest without a CR counts.
  EXPECT_EQ(engine.lstFTPFiles,
            (std::vector<std::string>{"", "ALPHA.PR_", "beta.txt", "ThisNameIsLongerThan20.DS_", "zeta.bin"}));
  // The listing keeps whole lines, while EntryName keeps the first 20 characters and trims spaces
  // on both sides.
  EXPECT_EQ(FtpEngine::EntryName("ThisNameIsLongerThan20.DS_"), "ThisNameIsLongerThan");
  EXPECT_EQ(FtpEngine::EntryName("  short.bin   "), "short.bin");
}

TEST_F(FtpEngineTest, AMissingDirectoryIsOneProgramErrorAndNoListing) {
  // A single 550 error answers the Cd, so no listing command follows. ReportFtpErrors ends false,
  // unlike the failed download below.
  client.replies = {{kFtpStateError, 550, "550 No such file or directory.", "", 10, ""}};
  ui.Answer(MsgAnswer::Ok);
  EXPECT_FALSE(engine.ListFtpDirectory("/orders"));
  EXPECT_EQ(client.executed.size(), 1u);
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].title, "Program Error");
  EXPECT_EQ(
      ui.messages[0].text,
      "A program error occurred while retrieving the directory information from the FTP server. FTP Error: "
      "ReturnCode: 550 : 550 No such file or directory.\r\n\r\n Please contact Quarnwick at (555) 014-2870 if "
      "you would like technical assistance");
  EXPECT_FALSE(engine.ReportFtpErrors);
}

TEST_F(FtpEngineTest, TheLogSkipsNoMoreFilesRepeatsNothingAndNeverShowsThePassword) {
  client.replies = {Busy(), Busy(), {kFtpStateComplete, 226, "226 No more. There are NO more files.", "", 10, ""}};
  ASSERT_TRUE(engine.ConnectFtp(Server()));
  // The repeated reply once; the error once per attempt (each attempt forgets the last error).
  EXPECT_EQ(Count("   421 Too many connections."), 1);
  // The logged ReturnCode is the reply's code field, not the 421 in its text.
  EXPECT_EQ(Count("ReturnCode: 12015 : 421 Too many connections."), 2);
  // The reply saying there are no more files is left out of the log, whatever its letter case.
  EXPECT_EQ(Count("no more files"), 0);
  EXPECT_EQ(Count("NO more files"), 0);

  // A reply that quotes the password: neither the log nor the box may contain it, and the box
  // shows eight asterisks in its place.
  client.replies = {{kFtpStateError, 530, "530 Password sekritpass rejected.", "", 10, ""}};
  ui.Answer(MsgAnswer::Ok);
  EXPECT_FALSE(engine.ListFtpDirectory("/files/alt"));
  EXPECT_EQ(engine.LogText().find("sekritpass"), std::string::npos);
  EXPECT_EQ(ui.messages.back().text.find("sekritpass"), std::string::npos);
  EXPECT_NE(ui.messages.back().text.find("530 Password ******** rejected."), std::string::npos);
}

// Forty entries of about 1003 characters each, with CRLF, add over 40000. After every one the log
// stays within 26000 characters, and the newest entry remains whole at the end, so trimming drops
// the oldest text.
TEST_F(FtpEngineTest, TheLogKeepsItsLast26000Characters) {
  const std::string entry(1000, 'x');
  for (int i = 0; i < 40; ++i) {
    engine.LogFtp(entry + std::to_string(i));
    EXPECT_LE(engine.LogText().size(), 26000u);
  }
  EXPECT_NE(engine.LogText().find(entry + "39\r\n"), std::string::npos);
  EXPECT_EQ(engine.LogText().substr(engine.LogText().size() - 4), "39\r\n");
}

TEST_F(FtpEngineTest, TheFirstDownloadEstimates9000BytesPerTwoSecondsAndTheNextTwiceTheMeasuredRate) {
  // 100000 bytes in 20 seconds: 5000 bytes a second.
  client.replies = {{kFtpStateComplete, 213, "213 100000", "100000", 10, ""},
                    {kFtpStateComplete, 226, "226 Transfer complete.", "", 20'000, "first"}};
  std::vector<int> percents;
  // Records each distinct percent seen at a yield, giving the steps the bar took.
  ui.onYield = [&] {
    if (percents.empty() || percents.back() != ui.progressPercent) percents.push_back(ui.progressPercent);
  };
  ASSERT_TRUE(engine.GetFtpFile("first.bin", "postage", false, false));
  EXPECT_EQ(engine.FtpFileSize, 100000);
  // 100000 bytes over the 20000 ms Get give 5000 bytes a second, within 10.
  EXPECT_NEAR(engine.FtpRate, 5000, 10);
  const int firstRate = engine.FtpRate;
  // 9000, 18000, 27000 ... of 100000: the bar moves by 9 % every 2 seconds.
  ASSERT_GE(percents.size(), 3u);
  EXPECT_EQ(percents[1], 9);
  EXPECT_EQ(percents[2], 18);
  EXPECT_EQ(dir.Read("first.bin"), "first");

  client.replies = {{kFtpStateComplete, 213, "213 100000", "100000", 10, ""},
                    {kFtpStateComplete, 226, "226 Transfer complete.", "", 9'000, "second"}};
  percents.clear();
  ASSERT_TRUE(engine.GetFtpFile("second.bin", "postage", false, false));
  // Twice the measured rate (about 5000 bytes a second) every 2 seconds: about 10 % a step.
  ASSERT_GE(percents.size(), 3u);
  // Integer arithmetic: with firstRate 5000, 2*5000*100/100000 gives 10 and the next step gives
  // 20.
  EXPECT_EQ(percents[1], 2 * firstRate * 100 / 100000);
  EXPECT_EQ(percents[2], 4 * firstRate * 100 / 100000);
}

// A 5-byte file taking 300 ms: the loop must leave when the transfer completes rather than wait
// out a 2-second step.
TEST_F(FtpEngineTest, TheDownloadLoopEndsAsSoonAsTheTransferIsOver) {
  client.replies = {{kFtpStateComplete, 213, "213 5", "5", 10, ""},
                    {kFtpStateComplete, 226, "226 Transfer complete.", "", 300, "bytes"}};
  const std::int64_t start = clock.now;
  ASSERT_TRUE(engine.GetFtpFile("quick.bin", "postage", false, false));
  EXPECT_LT(clock.now - start, 1000);
}

TEST_F(FtpEngineTest, AFailedDownloadKeepsTheFileItWouldHaveReplaced) {
  // The old file has a different letter case from the requested name, and the failed download must
  // leave its content untouched.
  dir.Write("Postage.BIN", "old table");
  client.replies = {{kFtpStateComplete, 213, "213 5", "5", 10, ""},
                    {kFtpStateError, 10018, "Transferred a partial file", "", 3000, ""}};
  ui.Answer(MsgAnswer::Ok);
  EXPECT_FALSE(engine.GetFtpFile("postage.bin", "postage", false, false));
  EXPECT_EQ(dir.Read("Postage.BIN"), "old table");
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].title, "FTP File Transfer Error");
  EXPECT_EQ(ui.messages[0].text,
            "A program error occurred while downloading the file (Error:  -- FTP Error: ReturnCode: 10018 : "
            "Transferred a partial file)\r\n\r\n Please contact Quarnwick at (555) 014-2870 if you would like "
            "technical assistance");
  EXPECT_TRUE(engine.ReportFtpErrors);  // the exchange adds its closing message

  // A complete download replaces it, whatever the letter case of the old name.
  client.replies = {{kFtpStateComplete, 213, "213 5", "5", 10, ""},
                    {kFtpStateComplete, 226, "226 Transfer complete.", "", 10, "fresh"}};
  ASSERT_TRUE(engine.GetFtpFile("postage.bin", "postage", false, false));
  EXPECT_EQ(dir.Read("postage.bin"), "fresh");
  // The old-case name may survive only if ResolvePath maps it to another path. A separate
  // Postage.BIN left beside postage.bin fails.
  EXPECT_FALSE(FileExists(dir.File("Postage.BIN")) &&
               ResolvePath(dir.File("Postage.BIN")) == dir.File("Postage.BIN"));
}

// Whatever closing the connection meets, the box names the failure that led to it.
TEST_F(FtpEngineTest, TheDisconnectAfterAFailureLeavesThatFailureTheOneNamed) {
  client.replies = {Listing("files\r\norders"), {kFtpStateError, 550, "550 No such file.", "", 50, ""}};
  // The listing answers the log-on and the 550 answers the Get. quitReply is the failure the
  // disconnect then meets, and it must not replace the 550 in the box.
  client.quitReply = FakeFtpReply{kFtpStateError, 10007, "Failed to connect to ftp.example.test", "", 50, ""};
  ASSERT_TRUE(engine.ConnectFtp(Server()));
  ui.Answer(MsgAnswer::Ok);
  EXPECT_FALSE(engine.GetFtpFile("postage.bin", "postage", false, false));
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].title, "FTP File Transfer Error");
  EXPECT_NE(ui.messages[0].text.find("FTP Error: ReturnCode: 550 : 550 No such file."), std::string::npos)
      << ui.messages[0].text;
  EXPECT_EQ(client.quits, 1);
}

TEST_F(FtpEngineTest, ANameThatIsNotAPlainFileNameIsNeverFetched) {
  // Parent paths, absolute paths, leading dots, subdirectories, names without an extension and
  // trailing spaces are all refused before any command is sent.
  for (const char* name : {"../CustInfo.BIN", "/etc/passwd", ".hidden", "a/b.bin", "noextension", "x.bin "}) {
    SCOPED_TRACE(name);
    client.executed.clear();
    EXPECT_FALSE(engine.GetFtpFile(name, "cinfo", false, true));
    EXPECT_TRUE(client.executed.empty());
  }
  EXPECT_TRUE(IsPlainServerFileName("1998_07.PR_"));
  EXPECT_TRUE(IsPlainServerFileName("cinfo_1234.bin"));
  // A second dot is refused as well.
  EXPECT_FALSE(IsPlainServerFileName("a.b.c"));
}

TEST_F(FtpEngineTest, StoringANameAlreadyListedIssuesNoPutAndReportsTheRefusal) {
  // The name is already listed, so the refusal happens locally: no command, kFtpStoreRefused, and
  // no box.
  engine.lstFTPFiles = {"01234_01.807", "01234_02.807"};
  EXPECT_FALSE(engine.PutFtpFile(dir.File("01234_02.807")));
  EXPECT_TRUE(client.executed.empty());
  EXPECT_EQ(engine.FtpLastErrorCode, kFtpStoreRefused);
  EXPECT_TRUE(ui.messages.empty());
}

TEST_F(FtpEngineTest, AStoredFileCountsAsSentOnlyWhenTheServerListsIt) {
  dir.Write("01234_03.807", "order");
  // The Put, then a Cd to /orders, then a listing; success depends on the stored name appearing in
  // that listing.
  client.replies = {Done(), Done(), Listing("01234_01.807\r\n01234_03.807\r\n")};
  EXPECT_TRUE(engine.PutFtpFile(dir.File("01234_03.807")));
  ASSERT_EQ(client.executed.size(), 3u);
  EXPECT_EQ(client.executed[0].kind, FtpCommand::Kind::Put);
  EXPECT_EQ(client.executed[0].remote, "01234_03.807");
  EXPECT_EQ(client.executed[1].remote, "/orders");

  client.executed.clear();
  client.replies = {Done(), Done(), Listing("01234_01.807\r\n")};
  // The listing lacks 01234_04.807, so the result is false with FtpLastErrorCode 0, unlike the
  // refusals, which set kFtpStoreRefused.
  EXPECT_FALSE(engine.PutFtpFile(dir.File("01234_04.807")));
  EXPECT_EQ(engine.FtpLastErrorCode, 0);
}

TEST_F(FtpEngineTest, AStoreRefusedByTheServerIsQuietForTheNextName) {
  // A refusal from the server leaves only the code: empty error text and no box.
  client.replies = {{kFtpStateError, kFtpStoreRefused, "553 Cannot store.", "", 10, ""}};
  EXPECT_FALSE(engine.PutFtpFile(dir.File("01234_01.807")));
  EXPECT_EQ(engine.FtpLastErrorCode, kFtpStoreRefused);
  EXPECT_TRUE(engine.FtpLastErrorText.empty());
  EXPECT_TRUE(ui.messages.empty());
}

TEST(FtpSettings, ConnectionDataComeFromTheSettingsFile) {
  TempDir dir;
  Settings settings(dir.File("QuarNet.INI"));
  // The settings file is not written yet, so these are the built-in values. Only the lengths of
  // the credentials are checked.
  FtpServer server = FtpServerFromSettings(settings);
  EXPECT_EQ(server.host, "ftp.quarnwick.com");
  EXPECT_EQ(server.port, 21);
  EXPECT_EQ(server.user.size(), 7u);
  EXPECT_EQ(server.password.size(), 9u);
  EXPECT_EQ(server.tls, FtpTls::Try);

  settings.SetFtpHost("127.0.0.1");
  settings.SetFtpPort(2121);
  settings.SetFtpTls("Require");
  server = FtpServerFromSettings(settings);
  EXPECT_EQ(server.host, "127.0.0.1");
  EXPECT_EQ(server.port, 2121);
  EXPECT_EQ(server.tls, FtpTls::Require);
  settings.SetFtpTls("off");
  // A port out of range, written directly, falls back to 21, and the lower-case off is read as
  // Off.
  settings.WriteSetting("Communications", "FtpPort", "99999");
  server = FtpServerFromSettings(settings);
  EXPECT_EQ(server.tls, FtpTls::Off);
  EXPECT_EQ(server.port, 21);
}

// The engine outlives its window: each exchange starts as the freshly loaded window
// did, with no log, no listing and no error of the one before.
TEST_F(FtpEngineTest, EachExchangeStartsWithNothingOfTheLastOne) {
  engine.LogFtp("the last exchange");
  engine.lstFTPFiles = {"1998_07.PR_"};
  engine.FtpLastErrorCode = kFtpStoreRefused;
  engine.FtpLastErrorText = "ReturnCode: 12003 : refused";
  engine.ReportFtpErrors = false;

  // Besides clearing the log, listing and error, Load turns ReportFtpErrors back on.
  engine.Load(false);

  EXPECT_EQ(engine.LogText(), "");
  EXPECT_TRUE(engine.lstFTPFiles.empty());
  EXPECT_EQ(engine.FtpLastErrorCode, 0);
  EXPECT_EQ(engine.FtpLastErrorText, "");
  EXPECT_TRUE(engine.ReportFtpErrors);
}

}  // namespace
