#pragma once
// frmPageSetup: the printer fonts of the printout with a sample of each, and the
// report option (only the ordered items, or the entire order form).

#include <QDialog>
#include <optional>

#include "print/page_setup.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class PageSetupDialog : public QDialog {
  Q_OBJECT
 public:
  PageSetupDialog(const PageSetupChoices& initial, QWidget* parent = nullptr);
  PageSetupChoices Choices() const;

  QGroupBox* Frame1;
  QLabel* Label1;
  QLineEdit* txtSample1;
  QComboBox* lstFontName1;
  QLabel* Label2;
  QLineEdit* txtSample2;
  QComboBox* lstFontName2;
  QGroupBox* Frame2;
  QRadioButton* optPrintOption1;
  QRadioButton* optPrintOption2;
  QPushButton* cmdOK;
  QPushButton* cmdCancel;

 private:
  // Shows the sample box's kept text in the chosen font, or says that the screen lacks it.
  void ShowSample(QLineEdit* sample, const QString& keptText, const QString& fontName);

  QString sampleText1_ = QStringLiteral("Type Sample Text Here");
  QString sampleText2_ = QStringLiteral("Type Sample Text Here");
};

// The page setup window as the logic asks for it: the dialog, run modally.
class QtPageSetupWindow : public PageSetupWindow {
 public:
  void SetParent(QWidget* parent) { parent_ = parent; }
  std::optional<PageSetupChoices> Run(const PageSetupChoices& initial) override;

 private:
  QWidget* parent_ = nullptr;
};
