#pragma once
// Pictures of the customer windows: the lock of the password dialogs and the
// password button, drawn at any size.

#include <QPixmap>

QPixmap LockPicture(int size);
