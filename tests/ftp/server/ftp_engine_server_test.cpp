// The FTP command engine on libcurl against a real FTP server on 127.0.0.1. The
// engine's own pauses run in virtual time; the transfers are real.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "ftp/curl_ftp_client.h"
#include "ftp/ftp_engine.h"
#include "ftp/no_ftp_window.h"
#include "ftp/server/ftp_test_server.h"
#include "support/scripted_ui.h"
#include "support/temp_dir.h"

namespace {

class FtpEngineServer : public ::testing::Test {
 protected:
  FtpEngineServer() { core.paths.SetProgramDir(dir.dir()); }

  int Count(const std::string& text) const {
    int n = 0;
    for (std::size_t at = engine.LogText().find(text); at != std::string::npos;
         at = engine.LogText().find(text, at + 1))
      ++n;
    return n;
  }

  // Runs one command of the client to its end, as the engine's waiting loop does.
  // Runs one command to its end; the state it ended in.
  int Run(const FtpCommand& command) {
    client.Execute(command);
    int ended = 0;
    while (client.StillExecuting()) ended = client.Poll(10);
    return ended;
  }
  // The first failure the log recorded after `from`.
  std::string FirstErrorLoggedAfter(const std::string& from) const {
    const std::string& log = engine.LogText();
    const std::size_t at = log.find("ReturnCode: ", log.find(from));
    return at == std::string::npos ? std::string() : log.substr(at, log.find("\r\n", at) - at);
  }

  FtpTestServer server;
  FakeClock clock;
  ScriptedUi ui{&clock};
  AppCore core{ui, clock};
  TempDir dir;
  SystemDateSource dates;
  CurlFtpClient client;
  NoFtpWindow window;
  FtpEngine engine{core, client, dates, window};
};

TEST_F(FtpEngineServer, LogsOnOnceListsFetchesStoresAndNeverLogsThePassword) {
  server.Write("files/alt/postage.bin", "P1 postage table");
  server.Write("files/alt/1998_07.PR_", "compressed form");
  ASSERT_TRUE(server.Start({}));

  ASSERT_TRUE(engine.ConnectFtp(server.Server()));
  EXPECT_EQ(engine.lstFTPFiles, (std::vector<std::string>{"files", "orders"}));
  ASSERT_TRUE(engine.ListFtpDirectory("/files/alt"));
  EXPECT_EQ(engine.lstFTPFiles, (std::vector<std::string>{"1998_07.PR_", "postage.bin"}));
  ASSERT_TRUE(engine.GetFtpFile("postage.bin", "postage", false, false));
  EXPECT_EQ(dir.Read("postage.bin"), "P1 postage table");
  EXPECT_EQ(engine.FtpFileSize, 16);
  EXPECT_NE(engine.LogText().find("   File is 16 bytes"), std::string::npos);

  ASSERT_TRUE(engine.ListFtpDirectory("/orders"));
  dir.Write("01234_01.807", "the order");
  ASSERT_TRUE(engine.PutFtpFile(dir.File("01234_01.807")));
  EXPECT_EQ(server.Read("orders/01234_01.807"), "the order");
  engine.DisconnectFtp();

  EXPECT_TRUE(ui.messages.empty());
  // One log-on for the whole exchange: the connection was kept between the commands.
  EXPECT_EQ(Count("   230 "), 1) << engine.LogText();
  EXPECT_EQ(Count("> PASS ********"), 1);
  EXPECT_EQ(engine.LogText().find(FtpTestServer::kPassword), std::string::npos);
  EXPECT_NE(engine.LogText().find("   221 "), std::string::npos);
}

TEST_F(FtpEngineServer, AServerWithNoPlaceLeftIsBusyTwentyTimes) {
  ASSERT_TRUE(server.Start(FtpTestServer::Options::MaxConnections(1)));
  ASSERT_TRUE(server.HoldConnection());
  ui.Answer(MsgAnswer::Ok);
  const std::int64_t start = clock.now;

  EXPECT_FALSE(engine.ConnectFtp(server.Server()));

  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].title, "Server Busy");
  EXPECT_EQ(Count("(attempt 20 of 20)"), 1);
  EXPECT_GE(clock.now - start, 160'000);
}

TEST_F(FtpEngineServer, AStoreTheServerRefusesReportsTheRefusalQuietly) {
  ASSERT_TRUE(server.Start(FtpTestServer::Options::ReadOnly("/orders")));
  ASSERT_TRUE(engine.ConnectFtp(server.Server()));
  ASSERT_TRUE(engine.ListFtpDirectory("/orders"));
  dir.Write("01234_01.807", "the order");
  EXPECT_FALSE(engine.PutFtpFile(dir.File("01234_01.807")));
  EXPECT_EQ(engine.FtpLastErrorCode, kFtpStoreRefused);
  EXPECT_TRUE(ui.messages.empty());
  EXPECT_FALSE(server.Exists("orders/01234_01.807"));
}

TEST_F(FtpEngineServer, AMissingFileFetchedQuietlyLeavesNothingBehind) {
  ASSERT_TRUE(server.Start({}));
  ASSERT_TRUE(engine.ConnectFtp(server.Server()));
  ASSERT_TRUE(engine.ListFtpDirectory("/files/alt"));
  EXPECT_FALSE(engine.GetFtpFile("cinfo_1234.bin", "cinfo", false, true));
  EXPECT_TRUE(ui.messages.empty());
  EXPECT_EQ(engine.FtpLastErrorText.rfind("ReturnCode: 550 : 550 ", 0), 0u) << engine.FtpLastErrorText;
  EXPECT_FALSE(FileExists(dir.File("cinfo_1234.bin")));
  EXPECT_FALSE(FileExists(dir.File("FTPDATA.TMP")));
}

TEST_F(FtpEngineServer, CancelDuringADownloadClosesTheConnectionAndKeepsNoPartOfTheFile) {
  server.Write("files/alt/big.bin", std::string(8 << 20, 'q'));
  ASSERT_TRUE(server.Start({}));
  ASSERT_TRUE(engine.ConnectFtp(server.Server()));
  ASSERT_TRUE(engine.ListFtpDirectory("/files/alt"));
  ui.onYield = [&] {
    if (engine.LogText().find("File is ") != std::string::npos) core.feedback.CancelRequested = true;
  };
  ui.Answer(MsgAnswer::Ok);
  EXPECT_FALSE(engine.GetFtpFile("big.bin", "current order-form", false, false));
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].text, "The connection was cancelled.");
  EXPECT_FALSE(FileExists(dir.File("big.bin")));
  EXPECT_FALSE(FileExists(dir.File("FTPDATA.TMP")));
}

TEST_F(FtpEngineServer, LogsOnOverTlsWhenTheServerOffersIt) {
  server.Write("files/alt/postage.bin", "secret table");
  ASSERT_TRUE(server.Start(FtpTestServer::Options::Tls()));
  FtpServer account = server.Server();
  account.tls = FtpTls::Require;
  ASSERT_TRUE(engine.ConnectFtp(account)) << engine.LogText();
  ASSERT_TRUE(engine.ListFtpDirectory("/files/alt")) << engine.LogText();
  ASSERT_TRUE(engine.GetFtpFile("postage.bin", "postage", false, false)) << engine.LogText();
  EXPECT_EQ(dir.Read("postage.bin"), "secret table");
  EXPECT_NE(engine.LogText().find("> AUTH "), std::string::npos);
  EXPECT_NE(engine.LogText().find("   234 "), std::string::npos);
  EXPECT_NE(engine.LogText().find("> PROT P"), std::string::npos);
}

// With TLS tried, the log says when the server had none: the customer may then
// require it.
TEST_F(FtpEngineServer, TryingTlsOfAServerWithoutItSaysTheConnectionIsNotEncrypted) {
  for (const bool tls : {false, true}) {
    SCOPED_TRACE(tls);
    FtpTestServer offering;
    ASSERT_TRUE(offering.Start(tls ? FtpTestServer::Options::Tls() : FtpTestServer::Options{}));
    FtpEngine tried{core, client, dates, window};
    ASSERT_TRUE(tried.ConnectFtp(offering.Server())) << tried.LogText();
    ASSERT_TRUE(tried.ListFtpDirectory("/orders"));
    tried.DisconnectFtp();
    const std::size_t notice = tried.LogText().find("the connection is not encrypted");
    if (tls) {
      EXPECT_EQ(notice, std::string::npos) << tried.LogText();
    } else {
      ASSERT_NE(notice, std::string::npos) << tried.LogText();
      EXPECT_EQ(tried.LogText().find("the connection is not encrypted", notice + 1), std::string::npos);
    }
  }
  EXPECT_TRUE(ui.messages.empty());
}

TEST_F(FtpEngineServer, RequiringTlsOfAServerWithoutItRefusesToLogOn) {
  ASSERT_TRUE(server.Start({}));
  FtpServer account = server.Server();
  account.tls = FtpTls::Require;
  ui.Answer(MsgAnswer::Ok);
  EXPECT_FALSE(engine.ConnectFtp(account));
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].title, "Program Error");
  EXPECT_EQ(engine.LogText().find("> PASS"), std::string::npos);
}

// A download onto a full disk names the full disk, not whatever the server said
// about the transfer the program broke off; a file too small to fill a buffer, only
// written when the file is closed, fails as well.
TEST_F(FtpEngineServer, ADownloadOntoAFullDiskNamesTheFullDisk) {
  server.Write("files/alt/big.bin", std::string(4 << 20, 'q'));
  server.Write("files/alt/small.bin", "a few bytes");
  ASSERT_TRUE(server.Start({}));
  client.SetServer(server.Server());
  Run({FtpCommand::Kind::Cd, "/files/alt", ""});
  ASSERT_EQ(client.ResponseCode(), 250) << client.ResponseInfo();
  // Writing to this device always fails with "No space left on device".
  const std::string full = dir.File("full");
  for (const char* name : {"big.bin", "small.bin"}) {
    SCOPED_TRACE(name);
    std::filesystem::remove(full);  // the failed download took the link away
    std::filesystem::create_symlink("/dev/full", full);
    const int state = Run({FtpCommand::Kind::Get, name, full});
    EXPECT_EQ(state, kFtpStateError);
    EXPECT_NE(client.ResponseInfo().find("No space left on device"), std::string::npos) << client.ResponseInfo();
    EXPECT_GE(client.ResponseCode(), kFtpLocalErrorBase);
  }
  EXPECT_TRUE(std::filesystem::exists("/dev/full"));
}

// A connection that is gone is not opened again to say goodbye: a wrong password
// costs one failed log-on, and the box names what broke the transfer.
TEST_F(FtpEngineServer, ADroppedConnectionIsNotReopenedToCloseIt) {
  FtpServer wrong;
  {
    ASSERT_TRUE(server.Start({}));
    wrong = server.Server();
    wrong.password = "not-the-password";
    ui.Answer(MsgAnswer::Ok);
    EXPECT_FALSE(engine.ConnectFtp(wrong));
    engine.DisconnectFtp();
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_NE(ui.messages[0].text.find("530"), std::string::npos) << ui.messages[0].text;
    EXPECT_EQ(Count("> PASS"), 1) << engine.LogText();
  }

  // The server goes away in the middle of a download.
  server.Write("files/alt/big.bin", std::string(32 << 20, 'q'));
  ASSERT_TRUE(engine.ConnectFtp(server.Server()));
  ASSERT_TRUE(engine.ListFtpDirectory("/files/alt"));
  ui.onYield = [&] {
    std::error_code ignored;
    if (std::filesystem::file_size(dir.File("FTPDATA.TMP"), ignored) > 0 && !ignored) server.Stop();
  };
  ui.messages.clear();
  ui.Answer(MsgAnswer::Ok);
  EXPECT_FALSE(engine.GetFtpFile("big.bin", "current order-form", false, false));
  ui.onYield = nullptr;
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].title, "FTP File Transfer Error");
  const std::string cause = FirstErrorLoggedAfter("Getting file...");
  ASSERT_FALSE(cause.empty()) << engine.LogText();
  EXPECT_NE(ui.messages[0].text.find(cause), std::string::npos) << ui.messages[0].text << "\n" << engine.LogText();
  EXPECT_EQ(Count("> PASS"), 2) << engine.LogText();  // the failed log-on above and this exchange's
}

// A listing is a handful of names: one far longer is refused, not read into memory
// whole, and the box says so.
TEST_F(FtpEngineServer, AListingFarLongerThanAnyRealOneIsRefused) {
  // 6000 names of 200 characters: more than a megabyte of listing.
  for (int i = 0; i < 6000; ++i) {
    const std::string number = std::to_string(100000 + i);
    std::ofstream(server.Root().path() / "orders" / (std::string(194, 'n') + number)).flush();
  }
  server.Write("files/alt/1998_07.PR_", "compressed form");
  ASSERT_TRUE(server.Start({}));
  ASSERT_TRUE(engine.ConnectFtp(server.Server()));
  ui.Answer(MsgAnswer::Ok);

  EXPECT_FALSE(engine.ListFtpDirectory("/orders"));
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].title, "Program Error");
  EXPECT_NE(ui.messages[0].text.find("The directory listing is longer than"), std::string::npos)
      << ui.messages[0].text;
  EXPECT_TRUE(engine.lstFTPFiles.empty());
  // The connection is still of use.
  ASSERT_TRUE(engine.ListFtpDirectory("/files/alt")) << engine.LogText();
  EXPECT_EQ(engine.lstFTPFiles, (std::vector<std::string>{"1998_07.PR_"}));
}

}  // namespace
