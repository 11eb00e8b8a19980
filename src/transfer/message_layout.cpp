/*
 * Places the message window's controls from its inner size. The margin is a fortieth of the width,
 * the three caption rows are spaced by the Attention list's height, the message box fills the rest
 * above the buttons, and the picture stands centred in the space right of the list.
 */
#include "transfer/message_layout.h"

#include <algorithm>
#include <cmath>

namespace {

int Round(double value) { return static_cast<int>(std::lround(value)); }

}  // namespace

void LayoutMessageWindow(MessageWindowControls& c, int width, int height) {
  const int m = Round(width / 40.0);
  const int listHeight = c.lstAttention.height;

  c.lblTo.left = m;
  c.lblTo.top = Round(c.lblTo.height / 2.0);
  c.lblAttention.left = m;
  c.lblAttention.top = c.lblTo.top + listHeight;
  c.lblFrom.left = m;
  c.lblFrom.top = c.lblAttention.top + listHeight;

  c.txtTo.left = c.lblTo.Right();
  c.txtTo.top = c.lblTo.top;
  c.lstAttention.left = c.txtTo.left;
  // The list is raised by how much taller it is than its caption, so their bottoms line up: a list
  // 21 high beside a caption 13 high starts 8 above the caption's top.
  c.lstAttention.top = c.lblAttention.top - (listHeight - c.lblAttention.height);
  c.lstAttention.width = std::max(0, Round(width / 1.5));
  c.txtFrom.left = c.txtTo.left;
  c.txtFrom.top = c.lblFrom.top;

  c.txtMessage.left = m;
  c.txtMessage.top = c.lblFrom.top + listHeight;
  c.txtMessage.width = std::max(0, width - 2 * m);
  c.txtMessage.height = std::max(0, height - c.txtMessage.top - 2 * c.cmdSend.height);

  // Send's left edge is 1.1 button widths left of the centre and Cancel's is 1.2 widths right of
  // Send's, so the 0.2-width gap between them is centred.
  c.cmdSend.left = Round(width / 2.0 - 1.1 * c.cmdSend.width);
  c.cmdSend.top = Round(height - 1.5 * c.cmdSend.height);
  c.cmdCancel.left = Round(c.cmdSend.left + 1.2 * c.cmdSend.width);
  c.cmdCancel.top = c.cmdSend.top;

  c.picMail.left = c.lstAttention.Right() + Round((width - c.lstAttention.Right()) / 2.0);
  c.picMail.top = c.lstAttention.top - Round(c.picMail.height / 2.0);
}
