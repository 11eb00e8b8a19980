#pragma once
// frmDisclaimer: the conditions of sale and the order disclaimer, with exactly two ways out.

#include <QDialog>

class ConditionsOfSale;
class QPlainTextEdit;

class ConditionsDialog : public QDialog {
  Q_OBJECT
 public:
  ConditionsDialog(ConditionsOfSale& conditions, QWidget* parent = nullptr);

  QPlainTextEdit* txtConditions = nullptr;
  QPlainTextEdit* txtDisclaimer = nullptr;

 protected:
  void reject() override {}  // only the two buttons close the dialog
  void keyPressEvent(QKeyEvent* event) override;

 private:
  ConditionsOfSale& conditions_;
};
