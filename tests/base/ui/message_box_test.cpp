#include <gtest/gtest.h>
#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include "base/ui/qt_ui.h"

// A text that looks like markup (a message from the host) is shown as it stands.
TEST(MessageBox, TextIsShownAsPlainText) {
  QtUi ui;
  Qt::TextFormat format = Qt::RichText;
  QString shown;
  QTimer::singleShot(0, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    format = box->textFormat();
    shown = box->text();
    box->button(QMessageBox::Ok)->click();
  });
  EXPECT_EQ(ui.Message("Message From Quarnwick", "<b>Closed</b> on\r\nFriday", MsgIcon::None, MsgButtons::Ok, 0),
            MsgAnswer::Ok);
  EXPECT_EQ(format, Qt::PlainText);
  EXPECT_EQ(shown, QStringLiteral("<b>Closed</b> on\nFriday"));
}
