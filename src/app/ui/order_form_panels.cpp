/*
 * Implements the order form's view calls by writing to the main window's widgets, converting
 * std::string text to and from QString through the cp1252 helpers. Every method first checks the
 * attached window and does nothing, or returns false or an empty string, until Attach has supplied
 * one. Two local helpers map a TotalsPanel to its value label and to its caption label, so the
 * totals setters share one switch each. The Find dialog is created on demand and kept in a
 * QPointer so that later calls reuse it.
 */
#include "app/ui/order_form_panels.h"

#include <QAction>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

#include "app/ui/main_window.h"
#include "base/ui/cp1252.h"
#include "orderform/ui/find_dialog.h"

namespace {

// Maps each TotalsPanel to its value label; a value outside the listed enumerators falls through
// the switch to the Subtotal label, so every input still yields a label.
QLabel* ValuePanel(MainWindow& w, TotalsPanel panel) {
  switch (panel) {
    case TotalsPanel::Subtotal:
      return w.txtSubtotal;
    case TotalsPanel::BonusCredit:
      return w.txtBonusCredit;
    case TotalsPanel::Tax:
      return w.txtTax;
    case TotalsPanel::Postage:
      return w.txtPostage;
    case TotalsPanel::AccBal:
      return w.txtAccBal;
    case TotalsPanel::GrandTotal:
      return w.txtGrandTotal;
  }
  return w.txtSubtotal;
}

// The same mapping as ValuePanel, but to the caption labels, with the same Subtotal fallback.
QLabel* CaptionPanel(MainWindow& w, TotalsPanel panel) {
  switch (panel) {
    case TotalsPanel::Subtotal:
      return w.panSubTotal;
    case TotalsPanel::BonusCredit:
      return w.panBonusCredit;
    case TotalsPanel::Tax:
      return w.panTax;
    case TotalsPanel::Postage:
      return w.panPostage;
    case TotalsPanel::AccBal:
      return w.panAccBal;
    case TotalsPanel::GrandTotal:
      return w.panGrandTotal;
  }
  return w.panSubTotal;
}

}  // namespace

void OrderFormPanels::SetOrderTitle(const std::string& text) {
  // CR LF pairs become LF before lone CRs are replaced, so "A\r\nB\rC" becomes "A\nB\nC"; in the
  // other order each pair would turn into two line breaks.
  if (window_)
    window_->panTitleTwo->setText(ToQString(text)
                                      .replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
                                      .replace(QLatin1Char('\r'), QLatin1Char('\n')));
}

void OrderFormPanels::SetOrderTitleFontSize(double points) {
  if (!window_) return;
  // Copies the label's current font and changes only its point size, so the family and weight stay
  // as they were.
  QFont font = window_->panTitleTwo->font();
  font.setPointSizeF(points);
  window_->panTitleTwo->setFont(font);
}

void OrderFormPanels::SetTotalsValue(TotalsPanel panel, const std::string& text) {
  if (window_) ValuePanel(*window_, panel)->setText(ToQString(text));
}

void OrderFormPanels::SetTotalsCaption(TotalsPanel panel, const std::string& caption) {
  if (window_) CaptionPanel(*window_, panel)->setText(ToQString(caption));
}

void OrderFormPanels::SetAddCouponVisible(bool visible) {
  if (window_) window_->cmdAddCoupon->setVisible(visible);
}

void OrderFormPanels::SetServiceChargeLabels(bool twiceAMonthVisible, bool weeklyVisible) {
  if (!window_) return;
  window_->txtServiceChargeMsg->setVisible(twiceAMonthVisible);
  window_->txtServiceChargeMsg4->setVisible(weeklyVisible);
}

void OrderFormPanels::SelectShipFreqOption(int freq) {
  if (!window_) return;
  // 2 and 4 pick their own options; every other value, 1 included, selects the first option.
  QRadioButton* option = freq == 2   ? window_->optShipFreq2
                         : freq == 4 ? window_->optShipFreq4
                                     : window_->optShipFreq1;
  option->setChecked(true);  // setChecked does not raise the Click
}

void OrderFormPanels::HideDescriptionBox() {
  if (window_) window_->txtDescription->hide();
}

void OrderFormPanels::ClearDescriptionBox() {
  if (window_) window_->txtDescription->clear();
}

void OrderFormPanels::ShowDescriptionBox() {
  if (window_) window_->txtDescription->show();
}

// isHidden, unlike isVisible, does not depend on the main window being on screen, so this reports
// the box's own state even before the window is shown; it is false when no window is attached.
bool OrderFormPanels::DescriptionBoxShown() const { return window_ && !window_->txtDescription->isHidden(); }

void OrderFormPanels::SetDescriptionText(const std::string& text) {
  if (window_) window_->txtDescription->setPlainText(ToQString(text));
}

std::string OrderFormPanels::DescriptionText() const {
  // The box text goes back through ToAnsi; with no window the result is an empty string.
  return window_ ? ToAnsi(window_->txtDescription->toPlainText()) : std::string();
}

void OrderFormPanels::PlaceGridAndDescriptionBox(bool shown, int percent) {
  if (!window_) return;
  // The box state is set before the relayout so that LayoutMainWindow sizes the grid and the box
  // from the new shown flag and percent.
  window_->SetDescriptionBoxShown(shown, percent);
  window_->LayoutMainWindow();
}

void OrderFormPanels::SetItemMessage(const std::string& text) {
  // Line endings are normalised in the same order as in SetOrderTitle.
  if (window_)
    window_->panItemMessage->setText(ToQString(text)
                                         .replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
                                         .replace(QLatin1Char('\r'), QLatin1Char('\n')));
}

void OrderFormPanels::SetUndoRedoSteps(const std::string& undo, const std::string& redo) {
  if (!window_) return;
  // An empty step leaves the bare caption and disables the item; a step "Typing" gives "&Undo
  // Typing" and enables it. The & marks the menu mnemonic.
  window_->mnuEditUndo->setText(undo.empty() ? QStringLiteral("&Undo")
                                             : QStringLiteral("&Undo ") + ToQString(undo));
  window_->mnuEditUndo->setEnabled(!undo.empty());
  window_->mnuEditRedo->setText(redo.empty() ? QStringLiteral("&Redo")
                                             : QStringLiteral("&Redo ") + ToQString(redo));
  window_->mnuEditRedo->setEnabled(!redo.empty());
}

void OrderFormPanels::ShowFindDialog(FindCommands& find) {
  if (!window_) return;
  // A new dialog is made when none exists, when the QPointer was cleared by its deletion, or when
  // the old one reports Finished; otherwise the existing one is reopened. The main window is its
  // Qt parent.
  if (!findDialog_ || findDialog_->Finished()) findDialog_ = new FindDialog(find, window_);
  findDialog_->Open();
}

bool OrderFormPanels::ViewDescriptionsChecked() const {
  return window_ && window_->mnuOptionsViewDesc->isChecked();
}
