/*
 * Exercises OrderFormDownload end to end against DownloadTest's simulated modem and host: the
 * confirmation questions, the requests in order, retries of damaged transfers, expansion of the
 * compressed order form and descriptions, and loading the new form into the grid and settings. Box
 * answers are queued with ui.Answer in the order the boxes are expected. ui.onYield runs each time
 * the code under test yields, so a test can change the host or feed the line in the middle of a
 * transfer. Silent-session tests script the host by hand through AnswerTableQuestions and such
 * hooks. Failure tests check that the line closes, the current form stays and the directory holds
 * exactly the names it had before.
 */
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <set>

#include "download_fixture.h"
#include "szdd_writer.h"

namespace fs = std::filesystem;

namespace {

// Follows kOrderFormOnly in place of the balance sentence when the balance database is down; it
// starts with the period that ends that sentence.
const std::string kDatabaseDownNote =
    ".\r\n\r\nNOTE: The Quarnwick account balance database is currently unavailable and your account balance was "
    "not retrieved. This database is down for system maintenance each day from approximately 12:30am-6:00am "
    "CST.\r\n\r\nOur apologies for the inconvenience.";

// For a host that otherwise stays silent: a table question just sent is answered
// "current", and the question is marked answered in what was sent.
void AnswerTableQuestions(SimulatedModem& line) {
  // Runs on every yield; a question counts only when it is the very end of what was sent so far.
  const std::string& sent = line.sent;
  for (const char* table : {"POSTAGE", "ZONEUSA", "ZONEINTL"}) {
    const std::string question = std::string("QW") + table + "VERSION";
    if (sent.size() >= question.size() &&
        sent.compare(sent.size() - question.size(), question.size(), question) == 0) {
      line.Deliver(std::string("QW") + table + "OKQW" + table + "REPLY");
      // The appended mark means the same question no longer ends the sent text, so it is answered
      // once and not again on later yields.
      line.sent += "|";
    }
  }
}

}  // namespace

TEST_F(DownloadTest, DownloadNewFetchesVerifiesExpandsAndLoadsTheForm) {
  // Set to YES beforehand so the check below shows that a successful download turns it to NO.
  core.settings.WriteSetting("Options", "FirstTimeMessage", "YES");
  ui.Answer(MsgAnswer::Yes);  // Verify Order Update
  ui.Answer(MsgAnswer::Yes);  // Verify Order-Form Retrieval
  ui.Answer(MsgAnswer::Ok);   // Download Successful
  download.DownloadOrderForm();

  ASSERT_EQ(ui.messages.size(), 3u) << ui.messages.back().text;
  EXPECT_EQ(ui.messages[0].title, "Verify Order Update");
  EXPECT_EQ(ui.messages[0].text,
            "The new order-form file will be downloaded from Quarnwick. NOTE: The description file will also be "
            "downloaded. If you do not want descriptions, uncheck this option in the Options menu. Are you sure "
            "that you want to proceed?");
  EXPECT_EQ(ui.messages[1].title, "Verify Order-Form Retrieval");
  EXPECT_EQ(ui.messages[1].text,
            "The currently available order-form is the JAN 27 form. Would you like to retrieve this file?");
  EXPECT_EQ(ui.messages[2].title, "Download Successful");
  EXPECT_EQ(ui.messages[2].icon, MsgIcon::Information);
  EXPECT_EQ(ui.messages[2].text, kFormAndDescriptions + ", and your current account balance was retrieved.");

  // The requests of the whole call, in order, after the session was opened.
  const std::vector<std::string> expected = {
      "1QWREQUESTMESSAGE",     "QWREQUESTNEWINFO",      "3QWPOSTAGEVERSION",
      "7QWZONEUSAVERSION",     "BQWZONEINTLVERSION",    "QWREQUESTCOMPORDER",
      "000123QWREQUESTACCBAL", "000123QWREQUESTCOUPON", "QWREQUESTDESCRIPTIONS"};
  // The +1 demands at least one request from opening the session before these nine; the account
  // requests carry account number 123 in six digits.
  ASSERT_GE(line.host.requests.size(), expected.size() + 1);
  EXPECT_EQ(std::vector<std::string>(line.host.requests.end() - static_cast<long>(expected.size()),
                                     line.host.requests.end()),
            expected);

  EXPECT_EQ(dir.Read("JAN2027.prD"), offer.form);
  EXPECT_EQ(dir.Read("JAN2027.dsC"), offer.descriptions);
  // The compressed .pr_ and .ds_ files are gone once they have been expanded into .prD and .dsC.
  EXPECT_FALSE(fs::exists(dir.File("JAN2027.pr_")));
  EXPECT_FALSE(fs::exists(dir.File("JAN2027.ds_")));
  EXPECT_EQ(download.ServerFormName, "JAN2027");
  EXPECT_EQ(core.settings.OrderFile(), "JAN2027");
  EXPECT_EQ(core.settings.ReadSetting("Options", "FirstTimeMessage", ""), "NO");
  EXPECT_EQ(form.Current().CurrentFormName(), "JAN2027");
  EXPECT_TRUE(grid.Visible());
  EXPECT_EQ(grid.RowCount(), 15);
  EXPECT_EQ(view.title, "January 2027 Order Form - Due Date 12/18/2026");
  EXPECT_EQ(core.settings.AccountBalance(), "-123.45");
  EXPECT_EQ(core.settings.OfferedCouponCode(), "AB12");
  EXPECT_FALSE(link.PortOpen());
  EXPECT_EQ(ui.beeps, 0);
  EXPECT_TRUE(StatusShown("New order-form file verified!"));
  EXPECT_TRUE(StatusShown("New description file verified!"));
}

TEST_F(DownloadTest, TheSuccessMessageTellsWhatCameWithTheForm) {
  struct Case {
    std::string name;
    long accNum;
    bool databaseDown;
    bool descriptions;
    std::string text;
  };
  const Case cases[] = {
      {"customer with descriptions", 123, false, true,
       kFormAndDescriptions + ", and your current account balance was retrieved."},
      {"without descriptions", 123, false, false,
       kOrderFormOnly + ", and your current account balance was retrieved."},
      {"new customer: no balance", 0, false, true, kFormAndDescriptions + "."},
      {"database down", 123, true, false, kOrderFormOnly + kDatabaseDownNote},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ui.messages.clear();
    line.host.requests.clear();
    customer.AccNum = c.accNum;
    line.host.account.databaseDown = c.databaseDown;
    core.settings.SetDownloadDescriptions(c.descriptions);
    // Each case starts from DEC2026, so the JAN2027 check shows this download replaced it.
    core.settings.SetOrderFile("DEC2026");
    ConnectAndOpen();
    // On an open session DownloadCurrentOrderForm asks only the retrieval question and then shows
    // the result box.
    ui.Answer(MsgAnswer::Yes);
    ui.Answer(MsgAnswer::Ok);
    download.DownloadCurrentOrderForm();
    ASSERT_EQ(ui.messages.size(), 2u) << ui.messages.back().text;
    EXPECT_EQ(ui.messages[1].text, c.text);
    EXPECT_EQ(core.settings.OrderFile(), "JAN2027");
    EXPECT_FALSE(link.PortOpen());
    const bool askedBalance = std::find(line.host.requests.begin(), line.host.requests.end(),
                                        "000123QWREQUESTACCBAL") != line.host.requests.end();
    // A customer with account number 0 has no balance request, and the message then ends with a
    // bare period.
    EXPECT_EQ(askedBalance, c.accNum != 0);
  }
}

TEST_F(DownloadTest, ACouponAnswerOfADatabaseThatIsDownFinishesTheDownloadWithTheBalanceRetrieved) {
  core.settings.SetDownloadDescriptions(false);
  ConnectAndOpen();
  // The balance comes; the database goes down before the coupon is asked for.
  ui.onYield = [&] {
    // The database goes down only after the balance request has gone out, so the balance is
    // already in when the coupon answer finds it down.
    if (line.sent.find("QWREQUESTACCBAL") != std::string::npos) line.host.account.databaseDown = true;
  };
  ui.Answer(MsgAnswer::Yes);
  ui.Answer(MsgAnswer::Ok);
  download.DownloadCurrentOrderForm();
  ASSERT_EQ(ui.messages.size(), 2u) << ui.messages.back().text;
  EXPECT_EQ(ui.messages[1].text, kOrderFormOnly + ", and your current account balance was retrieved.");
  EXPECT_EQ(core.settings.OrderFile(), "JAN2027");
  EXPECT_EQ(core.settings.AccountBalance(), "-123.45");
  EXPECT_EQ(core.settings.ReadSetting("OrderInfo", "AccountBalanceDate", ""), "04/15");
  EXPECT_FALSE(link.PortOpen());
  EXPECT_TRUE(grid.Visible());
}

TEST_F(DownloadTest, DamagedTransfersAreRequestedAgain) {
  // The host damages the first two order-form transfers, so the third request succeeds.
  line.host.account.damagedTransfers = 2;
  core.settings.SetDownloadDescriptions(false);
  ConnectAndOpen();
  ui.Answer(MsgAnswer::Yes);
  ui.Answer(MsgAnswer::Ok);
  download.DownloadCurrentOrderForm();
  ASSERT_EQ(ui.messages.size(), 2u) << ui.messages.back().text;
  EXPECT_EQ(ui.messages[1].title, "Download Successful");
  EXPECT_EQ(std::count(line.host.requests.begin(), line.host.requests.end(), "QWREQUESTCOMPORDER"), 3);
  EXPECT_TRUE(StatusShown("Transfer ERROR - retrying..."));
  EXPECT_TRUE(StatusShown("Requesting current order (attempt # 3 of 5)..."));
  EXPECT_EQ(dir.Read("JAN2027.prD"), offer.form);
}

TEST_F(DownloadTest, FiveDamagedOrderFormsEndTheDownload) {
  // Five damaged transfers use up the limit of five attempts.
  line.host.account.damagedTransfers = 5;
  ConnectAndOpen();
  const std::set<std::string> before = dir.Names();
  ui.Answer(MsgAnswer::Yes);
  ui.Answer(MsgAnswer::Ok);
  download.DownloadCurrentOrderForm();
  ASSERT_EQ(ui.messages.size(), 2u);
  EXPECT_EQ(dir.Names(), before);  // the damaged file is not kept
  EXPECT_EQ(ui.messages[1].title, "File Download Error");
  EXPECT_EQ(ui.messages[1].text,
            "The new Quarnwick order-form file was NOT successfully retrieved (attempted 5 times). Your current "
            "phone-line connection may be excessively noisy." +
                kRetry);
  EXPECT_EQ(std::count(line.host.requests.begin(), line.host.requests.end(), "QWREQUESTCOMPORDER"), 5);
  EXPECT_EQ(core.settings.OrderFile(), "DEC2026");
  EXPECT_FALSE(link.PortOpen());
  EXPECT_EQ(ui.beeps, 1);
}

TEST_F(DownloadTest, AFailedDescriptionDownloadLeavesTheNewForm) {
  // The order form comes whole; the three descriptions after it are damaged.
  ConnectAndOpen();
  ui.Answer(MsgAnswer::Yes);
  ui.Answer(MsgAnswer::Ok);  // File Download Error of the descriptions
  ui.Answer(MsgAnswer::Ok);  // Download Successful
  // Set once, after the coupon request and before any description request, so the order form
  // arrives whole and all three description attempts fail.
  bool damaged = false;
  ui.onYield = [&] {
    if (!damaged && line.sent.find("QWREQUESTCOUPON") != std::string::npos) {
      damaged = true;
      line.host.account.damagedTransfers = 3;
    }
  };
  download.DownloadCurrentOrderForm();
  ASSERT_EQ(ui.messages.size(), 3u);
  EXPECT_EQ(ui.messages[1].title, "File Download Error");
  // The description file gets three attempts where the order form gets five.
  EXPECT_EQ(ui.messages[1].text,
            "The new Quarnwick description file was NOT successfully retrieved (attempted 3 times). Your current "
            "phone-line connection may be excessively noisy." +
                kRetry);
  EXPECT_EQ(ui.messages[2].text, kOrderFormOnly + ", and your current account balance was retrieved.");
  EXPECT_TRUE(StatusShown("Requesting description file (attempt # 3 of 3)..."));
  EXPECT_EQ(core.settings.OrderFile(), "JAN2027");
  EXPECT_TRUE(grid.Visible());
  EXPECT_FALSE(link.PortOpen());
}

TEST_F(DownloadTest, FailuresCloseTheLineWithTheirMessageAndKeepTheCurrentForm) {
  const std::string compressed = SzddCompress(offer.form, 'D');
  const std::string otherExtension = SzddCompress(offer.form, 'X');  // expands to JAN2027.prX
  // The literal is split so that the hex escape ends before the A and does not absorb it.
  const std::string broken = std::string(
                                 "SZDD\x88\xF0\x27\x33"
                                 "A",
                                 9) +
                             "D\xff\xff\xff\x7f" + "\x01z";
  struct Case {
    std::string name;
    std::string formName;  // the answer to the form-name request; empty: none
    std::string file;      // the answer to the order-form request
    std::string title;
    std::string text;
  };
  const std::string requestError = "An error occurred while requesting the new order-form information.";
  const std::string receiveError = "An error occurred while receiving the new order-form information.";
  // Each case gives the host's answer to the form-name request and to the order-form request;
  // without a form name the retrieval question never comes.
  const Case cases[] = {
      {"no form name", "", "", "Communications Error", requestError + kRetry},
      {"no start of the file", "JAN 27QWFORMNAME", "", "Communications Error", requestError + kRetry},
      {"header cut short before the start keyword", "JAN 27QWFORMNAME",
       "590QWSTARTOFORDERFILEdataQWENDOFORDERFILE", "Communications Error", receiveError + kRetry},
      {"a path for a name", "JAN 27QWFORMNAME",
       FileHeader(compressed, "../x") + "QWSTARTOFORDERFILE" + compressed + "QWENDOFORDERFILE",
       "Communications Error", receiveError + kRetry},
      {"a name with a blank inside", "JAN 27QWFORMNAME",
       FileHeader(compressed, "JAN 2027") + "QWSTARTOFORDERFILE" + compressed + "QWENDOFORDERFILE",
       "Communications Error", receiveError + kRetry},
      {"the file never ends", "JAN 27QWFORMNAME",
       FileHeader(compressed, "JAN2027") + "QWSTARTOFORDERFILE" + compressed.substr(0, 100),
       "Communications Error", receiveError + kRetry},
      {"carrier lost in the file", "JAN 27QWFORMNAME",
       FileHeader(compressed, "JAN2027") + "QWSTARTOFORDERFILE" + compressed.substr(0, 100) + "\r\nNO CARRIER\r\n",
       "Communications Error", receiveError + kRetry},
      {"not expandable", "JAN 27QWFORMNAME",
       FileHeader(broken, "JAN2027") + "QWSTARTOFORDERFILE" + broken + "QWENDOFORDERFILE", "File Decompress Error",
       "An error occurred while decompressing the downloaded Quarnwick order-form file (saved as " +
           dir.File("JAN2027.pr_") + ")." + kRetry},
      {"not compressed", "JAN 27QWFORMNAME",
       FileHeader(offer.form, "JAN2027") + "QWSTARTOFORDERFILE" + offer.form + "QWENDOFORDERFILE",
       "File Decompress Error",
       "An error occurred while decompressing the downloaded Quarnwick order-form file (saved as " +
           dir.File("JAN2027.pr_") + ")." + kRetry},
      {"compressed under another extension", "JAN 27QWFORMNAME",
       FileHeader(otherExtension, "JAN2027") + "QWSTARTOFORDERFILE" + otherExtension + "QWENDOFORDERFILE",
       "File Decompress Error",
       "An error occurred while decompressing the downloaded Quarnwick order-form file (saved as " +
           dir.File("JAN2027.pr_") + ")." + kRetry},
      // The name field takes the last 8 characters of a longer name; the check value
      // field then holds size digits and never matches.
      {"a header longer than its fields", "JAN 27QWFORMNAME",
       "5900000987longer_nameQWSTARTOFORDERFILE" + compressed + "QWENDOFORDERFILE", "File Download Error",
       "The new Quarnwick order-form file was NOT successfully retrieved (attempted 5 times). Your current "
       "phone-line connection may be excessively noisy." +
           kRetry},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ui.messages.clear();
    ui.beeps = 0;
    // The host of this session stays silent, so every answer below is delivered by the test.
    OpenSilentSession();
    const std::set<std::string> before = dir.Names();
    // The form name arrives 500 ms on, and only then is the retrieval question asked, so a Yes is
    // queued only in that case.
    if (!c.formName.empty()) line.Deliver(c.formName, 500);
    if (!c.formName.empty()) ui.Answer(MsgAnswer::Yes);
    // After the three table questions, which the silent host answers at once.
    ui.onYield = [&] {
      const std::string& sent = line.sent;
      AnswerTableQuestions(line);
      // The order-form request is answered once with the case's file; 18 is the length of
      // QWREQUESTCOMPORDER.
      if (!c.file.empty() && sent.size() >= 18 && sent.compare(sent.size() - 18, 18, "QWREQUESTCOMPORDER") == 0) {
        // A lost carrier comes a while after the start of the file.
        const std::size_t lost = c.file.find("\r\nNO CARRIER");
        // Without NO CARRIER, find gives npos and substr takes the whole file; with it, the part
        // before arrives at 200 ms and the carrier loss at 2000 ms.
        line.Deliver(c.file.substr(0, lost), 200);
        if (lost != std::string::npos) line.Deliver(c.file.substr(lost), 2000);
        line.sent += "|";
      }
    };
    // Ok for the failure box that ends every case.
    ui.Answer(MsgAnswer::Ok);
    download.DownloadCurrentOrderForm();
    // The hook refers to this case, so it is cleared before the case goes out of scope.
    ui.onYield = nullptr;
    // One box without a form name (the failure) and two with one (the retrieval question, then the
    // failure).
    ASSERT_EQ(ui.messages.size(), c.formName.empty() ? 1u : 2u);
    EXPECT_EQ(ui.messages.back().title, c.title);
    EXPECT_EQ(ui.messages.back().text, c.text);
    EXPECT_EQ(ui.messages.back().icon, MsgIcon::Warning);
    EXPECT_FALSE(link.PortOpen());
    EXPECT_EQ(ui.beeps, 1);
    EXPECT_EQ(core.settings.OrderFile(), "DEC2026");
    // The ../x case would have written beside the download directory, and no such file may exist
    // there.
    EXPECT_FALSE(fs::exists(dir.path().parent_path() / "x.pr_"));
    EXPECT_FALSE(grid.Visible());
    // Nothing of the failed download stays: no compressed file, no expansion.
    EXPECT_EQ(dir.Names(), before);
  }
}

TEST_F(DownloadTest, DecliningTheOfferedFormClosesTheLineAndTouchesNoFile) {
  ConnectAndOpen();
  ui.Answer(MsgAnswer::No);
  download.DownloadCurrentOrderForm();
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].title, "Verify Order-Form Retrieval");
  EXPECT_FALSE(link.PortOpen());
  // No request follows the form-name request once the offer is declined.
  EXPECT_EQ(line.host.requests.back(), "QWREQUESTNEWINFO");
  EXPECT_EQ(core.settings.OrderFile(), "DEC2026");
  EXPECT_EQ(dir.Read("Postage.BIN"), EncodePostageFile("3", {{"N5", 0, 25, 450}}));
}

TEST_F(DownloadTest, ACancelDuringTheTransferEndsWithTheCancelMessageOnly) {
  OpenSilentSession();
  line.Deliver("JAN 27QWFORMNAME", 100);
  ui.Answer(MsgAnswer::Yes);
  ui.Answer(MsgAnswer::Ok);
  ui.onYield = [&] {
    const std::string& sent = line.sent;
    AnswerTableQuestions(line);
    if (sent.size() >= 18 && sent.compare(sent.size() - 18, 18, "QWREQUESTCOMPORDER") == 0) {
      // The header claims a one-byte file, but 3000 bytes follow with no end keyword, so the
      // transfer is still running when Cancel is pressed.
      line.Deliver(FileHeader("x", "JAN2027") + "QWSTARTOFORDERFILE" + std::string(3000, 'd'), 100);
      line.sent += "|";
    }
    // Cancel is pressed only once the compressed file exists and the cancel dialog is open.
    if (fs::exists(dir.File("JAN2027.pr_")) && ui.cancelDialogOpen) ui.PressCancel();
  };
  const std::set<std::string> before = dir.Names();
  download.DownloadCurrentOrderForm();
  ASSERT_EQ(ui.messages.size(), 2u);
  EXPECT_EQ(ui.messages[1].title, "Connect Message");
  EXPECT_EQ(ui.messages[1].text, "The connection was cancelled.");
  EXPECT_FALSE(link.PortOpen());
  EXPECT_EQ(core.settings.OrderFile(), "DEC2026");
  EXPECT_EQ(dir.Names(), before);  // the part received is removed
}

TEST_F(DownloadTest, TheFileIsStreamedToDiskAndAnEndKeywordSplitBetweenReadsIsFound) {
  // The data go to the file in pieces while they arrive; the receive buffer stays small.
  std::string data;
  // Lines of "item N" until there are at least 10000 bytes, then cut to exactly 10000.
  for (int i = 0; data.size() < 10'000; ++i) data += "item " + std::to_string(i) + "\r\n";
  data.resize(10'000);
  // split is how many bytes of the end keyword's tail arrive in the final read: 0 leaves that read
  // empty, 5 holds RFILE, and 15 holds all but the leading Q.
  for (const std::size_t split : {std::size_t{0}, std::size_t{5}, std::size_t{15}}) {
    SCOPED_TRACE(split);
    OpenSilentSession();
    // The header and start keyword sit in the buffer as if already read, and the target path is
    // set directly, so ReceiveFileStreaming runs on its own.
    link.ReceiveBuffer = FileHeader(data, "T") + "QWSTARTOFORDERFILE";
    link.DownloadTargetPath = dir.File("T.pr_");
    // Pieces of 700 bytes; the last read ends inside the end keyword.
    const std::string rest = data + "QWENDOFORDERFILE";
    const std::size_t cut = rest.size() - split;
    std::int64_t at = 100;
    // Worked for split 0: rest is 10016 bytes, so fifteen reads go out at 100, 200, … 1500 ms
    // (fourteen of 700 and one of 216), then an empty read at 1700 ms.
    for (std::size_t from = 0; from < cut; from += 700, at += 100)
      line.Deliver(rest.substr(from, std::min<std::size_t>(700, cut - from)), at);
    line.Deliver(rest.substr(cut), at + 100);
    std::size_t largest = 0;
    // Keeps the largest receive buffer seen on any yield; the bound allows one 700-byte read on
    // top of 2000 held bytes.
    ui.onYield = [&] { largest = std::max(largest, link.ReceiveBuffer.size()); };
    EXPECT_TRUE(
        download.ReceiveFileStreaming("", "QWENDOFORDERFILE", 1, 3600, OrderFormDownload::FileKind::Order));
    ui.onYield = nullptr;
    EXPECT_EQ(dir.Read("T.pr_"), data);
    EXPECT_LE(largest, 2000u + 700u);
    link.CloseCommPort(false, false);
  }
  // A file smaller than one piece is written whole when its end keyword comes.
  OpenSilentSession();
  // Header, start keyword, data and end keyword are all in the buffer at once.
  link.ReceiveBuffer = FileHeader("small", "T") + "QWSTARTOFORDERFILEsmallQWENDOFORDERFILE";
  EXPECT_TRUE(download.ReceiveFileStreaming("", "QWENDOFORDERFILE", 1, 3600, OrderFormDownload::FileKind::Order));
  EXPECT_EQ(dir.Read("T.pr_"), "small");
  EXPECT_TRUE(ui.messages.empty());
}

TEST_F(DownloadTest, AFileThatCannotBeWrittenIsReported) {
  OpenSilentSession();
  // A directory at the target path makes writing the file fail; the box carries the system's error
  // text.
  fs::create_directory(dir.File("T.ds_"));
  link.DownloadTargetPath = dir.File("T.ds_");
  link.ReceiveBuffer = "QWSTARTOFDESCFILEdataQWENDOFDESCFILE";
  ui.Answer(MsgAnswer::Ok);
  EXPECT_FALSE(
      download.ReceiveFileStreaming("", "QWENDOFDESCFILE", 1, 10, OrderFormDownload::FileKind::Description));
  ExpectOneBox("File Save Error",
               "An error occurred while writing the new Quarnwick description file. (Error description: Is a "
               "directory)");
}

TEST_F(DownloadTest, AnUnsavedOrderIsOfferedBeforeTheCall) {
  // With an unsaved order, the save question follows the first question; Cancel on it ends the
  // download before any dialling.
  form.Form().MarkOrderChanged();
  ui.Answer(MsgAnswer::Yes);
  ui.Answer(MsgAnswer::Cancel);
  download.DownloadOrderForm();
  ASSERT_EQ(ui.messages.size(), 2u);
  EXPECT_EQ(ui.messages[1].title, "Order Not Saved");
  EXPECT_EQ(ui.messages[1].text, "Your current order has not been saved.\rDo you wish to save it now?");
  EXPECT_EQ(ui.messages[1].icon, MsgIcon::Critical);
  EXPECT_TRUE(line.dialled.empty());

  // Declining the first question calls nobody either; over the Internet the text says so.
  ui.messages.clear();
  core.settings.SetUseInternet(true);
  ui.Answer(MsgAnswer::No);
  download.DownloadOrderForm();
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].text,
            "The new order-form file will be downloaded from Quarnwick (via the Internet). Are you sure that you "
            "want to proceed?");
  EXPECT_TRUE(line.dialled.empty());
}

TEST_F(DownloadTest, DescriptionFailuresCloseTheLineWithTheirMessage) {
  // Built in two parts so that the hex escape ends before AC.
  const std::string broken = std::string("SZDD\x88\xF0\x27\x33", 8) + "AC\xff\xff\xff\x7f\x01z";
  const std::string compressed = SzddCompress(offer.descriptions, 'C');
  const std::string decompressError =
      "An error occurred while decompressing the downloaded Quarnwick description file (saved as " +
      dir.File("JAN2027.ds_") + ")." + kRetry;
  struct Case {
    std::string name;
    std::string answer;  // what the line carries after the request
    std::string title;
    std::string text;
  };
  const Case cases[] = {
      {"no start of the file", "", "Communications Error",
       "An error occurred while requesting the description file." + kRetry},
      {"the file never ends", FileHeader("x", "JAN2027") + "QWSTARTOFDESCFILEx", "Communications Error",
       "An error occurred while receiving the description file." + kRetry},
      {"not expandable", FileHeader(broken, "JAN2027") + "QWSTARTOFDESCFILE" + broken + "QWENDOFDESCFILE",
       "File Decompress Error", decompressError},
      {"not compressed",
       FileHeader(offer.descriptions, "JAN2027") + "QWSTARTOFDESCFILE" + offer.descriptions + "QWENDOFDESCFILE",
       "File Decompress Error", decompressError},
      {"for another form", FileHeader(compressed, "OTHER") + "QWSTARTOFDESCFILE" + compressed + "QWENDOFDESCFILE",
       "Communications Error", "An error occurred while receiving the description file." + kRetry},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ui.messages.clear();
    OpenSilentSession();
    // Set as if the order form had just been fetched; descriptions under another name are then
    // rejected.
    download.ServerFormName = "JAN2027";  // the order form just fetched
    const std::set<std::string> before = dir.Names();
    // An empty answer leaves the line silent, which gives the requesting error.
    if (!c.answer.empty()) line.Deliver(c.answer, 500);
    ui.Answer(MsgAnswer::Ok);
    // Called alone, the description download must close the line itself and leave ServerFormName
    // and the directory as they were.
    EXPECT_FALSE(download.DownloadDescriptions());
    ExpectOneBox(c.title, c.text);
    EXPECT_FALSE(link.PortOpen());
    EXPECT_EQ(download.ServerFormName, "JAN2027");
    EXPECT_EQ(dir.Names(), before);
  }
}

TEST_F(DownloadTest, DescriptionsForAnotherFormAreAFailedDescriptionTransferAndTheFormStaysCurrent) {
  ConnectAndOpen();
  ui.Answer(MsgAnswer::Yes);
  ui.Answer(MsgAnswer::Ok);  // Communications Error of the descriptions
  ui.Answer(MsgAnswer::Ok);  // Download Successful
  // The order form has come under its own name; the descriptions come under another.
  ui.onYield = [&] {
    // After the coupon request the host's offer changes name, so the order form arrives as JAN2027
    // and the descriptions as OTHER.
    if (line.sent.find("QWREQUESTCOUPON") != std::string::npos) line.host.account.offer.name = "OTHER";
  };
  download.DownloadCurrentOrderForm();
  ASSERT_EQ(ui.messages.size(), 3u) << ui.messages.back().text;
  EXPECT_EQ(ui.messages[1].title, "Communications Error");
  EXPECT_EQ(ui.messages[1].text, "An error occurred while receiving the description file." + kRetry);
  EXPECT_EQ(ui.messages[2].text, kOrderFormOnly + ", and your current account balance was retrieved.");
  EXPECT_EQ(download.ServerFormName, "JAN2027");
  EXPECT_EQ(core.settings.OrderFile(), "JAN2027");
  EXPECT_EQ(form.Current().CurrentFormName(), "JAN2027");
  EXPECT_TRUE(grid.Visible());
  EXPECT_EQ(dir.Read("JAN2027.prD"), offer.form);
  // No file of the rejected descriptions is kept under either name.
  for (const char* name : {"OTHER.ds_", "OTHER.dsC", "JAN2027.dsC"}) EXPECT_FALSE(fs::exists(dir.File(name)));
}

TEST_F(DownloadTest, AFileCutShortByAFullDiskIsRemoved) {
  // A file size limit stands in for the full disk: writes past it fail.
  struct FileSizeLimit {
    explicit FileSizeLimit(rlim_t bytes) {
      // Ignoring SIGXFSZ makes a write past the limit fail with an error instead of ending the
      // process; the old limit is kept for the destructor.
      std::signal(SIGXFSZ, SIG_IGN);
      ::getrlimit(RLIMIT_FSIZE, &kept);
      rlimit limit = kept;
      limit.rlim_cur = bytes;
      ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() { ::setrlimit(RLIMIT_FSIZE, &kept); }
    rlimit kept{};
  };
  std::string data;
  // At least 20000 bytes, well past the 6000-byte limit set below.
  for (int i = 0; data.size() < 20'000; ++i) data += "item " + std::to_string(i) + "\r\n";
  OpenSilentSession();
  const std::set<std::string> before = dir.Names();
  line.Deliver("JAN 27QWFORMNAME", 100);
  ui.Answer(MsgAnswer::Yes);
  ui.Answer(MsgAnswer::Ok);  // File Save Error
  ui.Answer(MsgAnswer::Ok);  // Communications Error
  ui.onYield = [&] {
    const std::string& sent = line.sent;
    AnswerTableQuestions(line);
    if (sent.size() >= 18 && sent.compare(sent.size() - 18, 18, "QWREQUESTCOMPORDER") == 0) {
      const std::string file = FileHeader(data, "JAN2027") + "QWSTARTOFORDERFILE" + data + "QWENDOFORDERFILE";
      // The whole file goes out in 1000-byte reads, all at 100 ms.
      for (std::size_t at = 0; at < file.size(); at += 1000) line.Deliver(file.substr(at, 1000), 100);
      line.sent += "|";
    }
  };
  {
    // Scoped so the limit is lifted before the checks and the later tests.
    const FileSizeLimit full(6000);
    download.DownloadCurrentOrderForm();
  }
  // The retrieval question, the save error, then the communications error that ends the download.
  ASSERT_EQ(ui.messages.size(), 3u);
  EXPECT_EQ(ui.messages[1].title, "File Save Error");
  EXPECT_EQ(ui.messages[1].text,
            "An error occurred while writing the new Quarnwick order information file. (Error description: File "
            "too large)");
  EXPECT_EQ(ui.messages[2].title, "Communications Error");
  EXPECT_EQ(dir.Names(), before);
  EXPECT_EQ(core.settings.OrderFile(), "DEC2026");
}

TEST_F(DownloadTest, LeftoversOfAnEarlierDownloadGoBeforeTheNextOne) {
  // What a download killed half-way leaves, beside files that are the customer's.
  const std::vector<std::string> leftovers = {"NOV2026.pr_", "NOV2026.DS_", ".NOV2026.prD.4242.tmp",
                                              "FTPDATA.TMP"};
  const std::vector<std::string> kept = {"NOV2026.PRD", "NOV2026.ORD", "EMail.TXT", "notes.tmp", ".NOV2026.tmp"};
  // The leftovers match names a download creates, .DS_ in capitals too; the kept files share the
  // form name or a .tmp extension but must survive.
  for (const auto& name : leftovers) dir.Write(name, "left");
  for (const auto& name : kept) dir.Write(name, "kept");
  core.settings.SetDownloadDescriptions(false);
  ConnectAndOpen();
  ui.Answer(MsgAnswer::Yes);
  ui.Answer(MsgAnswer::Ok);
  download.DownloadCurrentOrderForm();
  ASSERT_EQ(ui.messages.size(), 2u);
  EXPECT_EQ(ui.messages[1].title, "Download Successful");
  for (const auto& name : leftovers) EXPECT_FALSE(fs::exists(dir.File(name))) << name;
  for (const auto& name : kept) EXPECT_EQ(dir.Read(name), "kept") << name;
}
