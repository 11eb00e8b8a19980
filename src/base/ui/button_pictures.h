#pragma once
// The pictures of the five command buttons, drawn at any size.

#include <QPixmap>
#include <QString>

// name: "cmdExit", "cmdSave", "cmdCustInfo", "cmdPlaceOrder", "cmdUpdateOrder".
QPixmap CommandButtonPicture(const QString& name, int size);
