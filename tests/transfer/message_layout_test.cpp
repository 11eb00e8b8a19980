#include "transfer/message_layout.h"

#include <gtest/gtest.h>

namespace {

// Label 13 high, the list 21, the buttons 75 by 23, the picture 32 square.
MessageWindowControls NaturalSizes() {
  MessageWindowControls c;
  c.lblTo = {0, 0, 24, 13};
  c.txtTo = {0, 0, 150, 13};
  c.lblAttention = {0, 0, 55, 13};
  c.lstAttention = {0, 0, 300, 21};
  c.lblFrom = {0, 0, 30, 13};
  c.txtFrom = {0, 0, 200, 13};
  c.txtMessage = {0, 0, 400, 200};
  c.picMail = {0, 0, 32, 32};
  c.cmdSend = {0, 0, 75, 23};
  c.cmdCancel = {0, 0, 75, 23};
  return c;
}

}  // namespace

TEST(MessageWindowLayout, ControlsFollowTheWindow) {
  MessageWindowControls c = NaturalSizes();
  LayoutMessageWindow(c, 800, 600);
  const int m = 20;  // 800 / 40
  EXPECT_EQ(c.lblTo.left, m);
  EXPECT_EQ(c.lblTo.top, 7);
  EXPECT_EQ(c.lblAttention.top, 7 + 21);
  EXPECT_EQ(c.lblFrom.top, 7 + 42);
  EXPECT_EQ(c.txtTo.left, m + 24);
  EXPECT_EQ(c.lstAttention.left, m + 24);
  EXPECT_EQ(c.lstAttention.top, 28 - (21 - 13));
  EXPECT_EQ(c.lstAttention.width, 533);
  EXPECT_EQ(c.txtFrom.left, m + 24);
  EXPECT_EQ(c.txtFrom.top, 49);
  EXPECT_EQ(c.txtMessage.left, m);
  EXPECT_EQ(c.txtMessage.top, 49 + 21);
  EXPECT_EQ(c.txtMessage.width, 800 - 2 * m);
  EXPECT_EQ(c.txtMessage.height, 600 - 70 - 46);
  EXPECT_EQ(c.cmdSend.left, 318);  // 1.1 x 75 = 82.5 left of the middle
  EXPECT_EQ(c.cmdSend.top, 566);   // 1.5 x 23 = 34.5 above the bottom
  EXPECT_EQ(c.cmdCancel.left, 318 + 90);
  EXPECT_EQ(c.cmdCancel.top, c.cmdSend.top);
  EXPECT_EQ(c.picMail.left, 577 + 112);  // half-way between the list and the right edge
  EXPECT_EQ(c.picMail.top, 20 - 16);
  // Sizes the layout does not own stay as they were.
  EXPECT_EQ(c.cmdSend.width, 75);
  EXPECT_EQ(c.picMail.height, 32);
}

TEST(MessageWindowLayout, ATinyWindowGivesNoNegativeSizes) {
  MessageWindowControls c = NaturalSizes();
  LayoutMessageWindow(c, 10, 10);
  EXPECT_GE(c.txtMessage.width, 0);
  EXPECT_EQ(c.txtMessage.height, 0);
  EXPECT_GE(c.lstAttention.width, 0);
}
