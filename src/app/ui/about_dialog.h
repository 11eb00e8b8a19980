#pragma once
// frmHelpAbout: the About box.

#include <QDialog>

class AboutDialog : public QDialog {
  Q_OBJECT
 public:
  // customerName: the name line shown for the customer, "(none)" when there is none.
  AboutDialog(const QString& customerName, QWidget* parent = nullptr);
};
