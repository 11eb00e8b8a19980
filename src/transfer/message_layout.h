#pragma once
// LayoutMessageWindow: where the controls of the message window stand for its
// inner size, from the sizes the controls have of themselves.

struct LayoutRect {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  int Right() const { return left + width; }
};

struct MessageWindowControls {
  LayoutRect lblTo, txtTo, lblAttention, lstAttention, lblFrom, txtFrom, txtMessage, picMail, cmdSend, cmdCancel;
};

// Moves the controls for an inner area of `width` by `height`; sizes stay as they
// are except the widths of lstAttention and txtMessage and the height of txtMessage,
// which follow the window and never go below 0.
void LayoutMessageWindow(MessageWindowControls& controls, int width, int height);
