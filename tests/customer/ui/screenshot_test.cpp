// Pictures of the customer windows for a person to look at. They are written only
// when CUSTOMER_WINDOW_SHOTS names a directory.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QPixmap>
#include <QPushButton>

#include "base/ui/path_text.h"
#include "customer/ui/password_dialogs.h"
#include "customer_ui_fixture.h"

namespace {

// Processes pending events first so layout has settled. A null grab fails the test even when no
// directory is set, and the file is written only when CUSTOMER_WINDOW_SHOTS is non-empty.
void Save(QWidget& widget, const char* name) {
  QApplication::processEvents();  // pending layout requests first
  const QPixmap picture = widget.grab();
  EXPECT_FALSE(picture.isNull());
  const QByteArray dir = qgetenv("CUSTOMER_WINDOW_SHOTS");
  if (!dir.isEmpty()) {
    EXPECT_TRUE(picture.save(QDir(PathToQString(dir.toStdString())).filePath(QLatin1String(name))));
  }
}

}  // namespace

// Shoots the window at its opening size, then at 560x400, 1500x950 and 800x560 after clicking
// cmdBillAddress. Both password dialogs follow, built over the same customer.
TEST(CustomerWindowPictures, DefaultSizeAndSmall) {
  CustomerWindowFixture f;
  f.customer.record = SampleRecord();
  CustomerWindow& w = f.Open();
  Save(w, "customer-window.png");
  w.resize(560, 400);
  Save(w, "customer-window-small.png");
  w.resize(1500, 950);
  Save(w, "customer-window-large.png");
  w.resize(800, 560);
  w.cmdBillAddress->click();
  Save(w, "customer-window-billing.png");

  PasswordCheckLogic check(f.customer);
  PasswordCheckDialog checkDialog(check);
  checkDialog.show();
  Save(checkDialog, "password-check.png");
  SetPasswordLogic set(f.customer);
  SetPasswordDialog setDialog(set);
  setDialog.show();
  Save(setDialog, "set-password.png");
}
