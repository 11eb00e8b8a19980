// A waiting message travels at the start of the next order-form download.
#include <gtest/gtest.h>

#include "download_fixture.h"
#include "fake_composer.h"
#include "host/message_transfer.h"

namespace {

class MessageWithDownloadTest : public DownloadTest {
 protected:
  MessageWithDownloadTest() { pendingMessage.to = &transfer; }

  FakeComposer composer;
  MessageTransfer transfer{core, link, session, customer, composer};
};

}  // namespace

TEST_F(MessageWithDownloadTest, ADeclinedMessageGoesFirstWithTheNextDownload) {
  composer.onShow = [this] { transfer.messageFile().WriteMessageFile({"Customer Service", "Hold my order"}); };
  ui.Answer(MsgAnswer::No);  // Verify Send Message
  transfer.SendMessageCommand();
  ASSERT_TRUE(transfer.messageFile().Exists());
  const std::string stored = dir.Read("EMail.TXT");
  ASSERT_TRUE(line.opens.empty());

  composer.onShow = nullptr;  // the window shows the waiting message and is closed with Send
  ui.Answer(MsgAnswer::Yes);  // Verify Order Update
  ui.Answer(MsgAnswer::Yes);  // Message Query
  ui.Answer(MsgAnswer::Yes);  // Verify Order-Form Retrieval
  ui.Answer(MsgAnswer::Ok);   // Download Successful
  download.DownloadOrderForm();
  ASSERT_EQ(ui.messages.size(), 5u) << ui.messages.back().text;
  EXPECT_EQ(ui.messages[2].title, "Message Query");
  EXPECT_EQ(ui.messages[4].title, "Download Successful");
  ASSERT_EQ(line.host.messages.size(), 1u);
  EXPECT_EQ(line.host.messages[0].bytes, stored);
  EXPECT_FALSE(transfer.messageFile().Exists());
  // The message went before the host's messages were asked for.
  const auto& requests = line.host.requests;
  const auto mail = std::find(requests.begin(), requests.end(), "QWENDOFMAIL");
  const auto hostMessages = std::find(requests.begin(), requests.end(), "1QWREQUESTMESSAGE");
  ASSERT_NE(mail, requests.end());
  EXPECT_LT(mail, hostMessages);
  EXPECT_EQ(dir.Read("JAN2027.prD"), offer.form);
}

TEST_F(MessageWithDownloadTest, AMessageNotConfirmedEndsTheDownloadBeforeTheForm) {
  transfer.messageFile().WriteMessageFile({"Customer Service", "Hold my order"});
  line.host.account.unconfirmedMessages = 5;
  ui.Answer(MsgAnswer::Yes);  // Verify Order Update
  ui.Answer(MsgAnswer::No);   // Message Query
  ui.Answer(MsgAnswer::Ok);   // File Transfer Error
  download.DownloadOrderForm();
  ASSERT_EQ(ui.messages.size(), 3u) << ui.messages.back().text;
  EXPECT_EQ(ui.messages[2].title, "File Transfer Error");
  EXPECT_EQ(composer.shown, 0);
  EXPECT_EQ(line.host.messages.size(), 5u);
  EXPECT_EQ(std::find(line.host.requests.begin(), line.host.requests.end(), "QWREQUESTNEWINFO"),
            line.host.requests.end());
  EXPECT_TRUE(transfer.messageFile().Exists());
  EXPECT_FALSE(link.PortOpen());
}
