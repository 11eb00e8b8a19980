#pragma once
// frmEmail: the window in which the customer writes a message to a department of
// the distributor. Send stores it in the message file, Cancel (or Escape) removes a
// waiting one; a message stored earlier and not sent yet is shown again.

#include <QDialog>

#include "base/app_core.h"
#include "customer/customer_record.h"
#include "transfer/message_composer.h"
#include "transfer/message_file.h"

class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;

class MessageWindow : public QDialog {
  Q_OBJECT
 public:
  MessageWindow(MessageFile& file, const CustomerRecord& customer, QWidget* parent = nullptr);

  // Places the controls for the current size.
  void LayoutMessageWindow();

  // Controls, named as the program names them.
  QLabel* lblTo = nullptr;
  QLabel* txtTo = nullptr;
  QLabel* lblAttention = nullptr;
  QComboBox* lstAttention = nullptr;
  QLabel* lblFrom = nullptr;
  QLabel* txtFrom = nullptr;
  QPlainTextEdit* txtMessage = nullptr;
  QLabel* picMail = nullptr;
  QPushButton* cmdSend = nullptr;
  QPushButton* cmdCancel = nullptr;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void ReadMessageFile();
  void SendClicked();
  void CancelClicked();

  MessageFile& file_;
};

// Shows the message window modally over the main window and hands the keyboard
// back to it afterwards.
class QtMessageComposer : public MessageComposer {
 public:
  QtMessageComposer(AppCore& core, const CustomerRecord& customer) : file_(core, customer), customer_(customer) {}
  void SetParent(QWidget* parent) { parent_ = parent; }
  void ShowMessageWindow() override;

 private:
  MessageFile file_;
  const CustomerRecord& customer_;
  QWidget* parent_ = nullptr;
};

// The picture of picMail: a letter in its envelope.
QPixmap MailPicture(int size);
