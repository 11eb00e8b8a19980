// frmFTP on the offscreen platform: the log as the engine writes it, and what the
// window leaves behind when it unloads.

#include "ftp/ui/ftp_window.h"

#include <gtest/gtest.h>

#include <QListWidget>
#include <QPlainTextEdit>
#include <QSignalSpy>

#include "base/paths.h"
#include "ftp/ftp_engine.h"
#include "support/fake_ftp_client.h"
#include "support/fixed_date_source.h"
#include "support/scripted_ui.h"
#include "support/temp_dir.h"

namespace {

// The FTP engine of a program directory, on a fake client, at a fixed time.
struct FtpWindowFixture : ::testing::Test {
  FtpWindowFixture() { core.paths.SetProgramDir(dir.dir()); }
  TempDir dir;
  FakeClock clock;
  ScriptedUi ui{&clock};
  AppCore core{ui, clock};
  FixedDateSource dates{CivilDateTime{2026, 12, 13, 9, 4, 5}};
  FakeFtpClient client{clock};
  QtFtpWindow frmFTP;
  FtpEngine engine{core, client, dates, frmFTP};
};

TEST_F(FtpWindowFixture, ShowsTheLogLineByLineAndCleansUpWhenUnloaded) {
  dir.Write("FTPDATA.TMP", "part of a download");
  dir.Write("FTPCOMM.TMP", "");
  {
    engine.Load(true);
    ASSERT_NE(frmFTP.window(), nullptr);
    FtpWindow& window = *frmFTP.window();
    EXPECT_EQ(window.windowTitle(), QStringLiteral("QuarFTP: Internet FTP Command Details"));
    EXPECT_TRUE(window.isVisible());
    EXPECT_FALSE(window.lstFTPFiles->isVisible());
    engine.LogFtp("Connecting to ftp.example.test...\r\n");
    engine.LogFtp("   230 Login successful.");
    EXPECT_EQ(window.txtFTPLogWindow->toPlainText(),
              QStringLiteral("12/13/2026 9:04:05 AM - Connecting to ftp.example.test...\n"
                             "12/13/2026 9:04:05 AM -    230 Login successful.\n"));
    engine.Unload();
  }
  EXPECT_EQ(frmFTP.window(), nullptr);
  EXPECT_FALSE(FileExists(dir.File("FTPDATA.TMP")));
  EXPECT_FALSE(FileExists(dir.File("FTPCOMM.TMP")));
  EXPECT_EQ(core.feedback.StatusText(), "Ready");
  EXPECT_EQ(ui.statusTexts[3].back(), "");
  // The engine outlives the window without writing into it.
  engine.LogFtp("after");
}

// The hidden list holds the last listing, filled once when it arrives: never again
// for each line of the log.
TEST_F(FtpWindowFixture, TheHiddenListIsFilledOncePerListing) {
  engine.Load(false);
  FtpWindow& window = *frmFTP.window();
  EXPECT_FALSE(window.isVisible());
  QSignalSpy filled(window.lstFTPFiles->model(), &QAbstractItemModel::rowsInserted);
  client.replies = {{kFtpStateComplete, 226, "226 Transfer complete.", "orders\r\nfiles\r\n", 50, ""}};

  ASSERT_TRUE(engine.ConnectFtp({"ftp.example.test", 21, "orderer", "pwd", FtpTls::Try, ""}));
  ASSERT_EQ(window.lstFTPFiles->count(), 2);
  EXPECT_EQ(window.lstFTPFiles->item(0)->text(), QStringLiteral("files"));
  const qsizetype fills = filled.count();
  for (int i = 0; i < 5; ++i) engine.LogFtp("another line");
  EXPECT_EQ(filled.count(), fills);
  EXPECT_EQ(window.lstFTPFiles->count(), 2);

  engine.DisconnectFtp();
  EXPECT_EQ(window.lstFTPFiles->count(), 0);
}

}  // namespace
