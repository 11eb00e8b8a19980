#pragma once
// What the message transfer needs of the message window: show it modally and
// return when the customer has closed it. Send has then stored the message in the
// message file, Cancel has removed it.

class MessageComposer {
 public:
  virtual ~MessageComposer() = default;
  virtual void ShowMessageWindow() = 0;
};
