/*
 * Builds frmPageSetup: two font lists filled from the initial choices, a sample box for each that
 * shows its kept text at 14 points in the selected font, and the two report-option buttons.
 * QtPageSetupWindow runs it modally and reads the selections back as PageSetupChoices only when OK
 * closed it. Only typing changes the sample text each box keeps, so the notice shown for a font
 * the screen lacks never replaces it.
 */
#include "print/ui/page_setup_dialog.h"

#include <QComboBox>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

#include "base/ui/center.h"
#include "base/ui/cp1252.h"
#include "base/ui/modal.h"

namespace {

QLineEdit* SampleBox(QWidget* parent, const QString& name, const QString& text) {
  auto* box = new QLineEdit(text, parent);
  box->setObjectName(name);
  QPalette palette = box->palette();
  palette.setColor(QPalette::Text, QColor(0, 0, 128));
  box->setPalette(palette);
  // Wide enough for the sample at 14 points in a broad font.
  QFont sampleFont = box->font();
  sampleFont.setPointSize(14);
  // The box is at least 1.3 times the sample's width at 14 points in the box's own font: a
  // 200-pixel sample gives 260 pixels, in integer arithmetic.
  box->setMinimumWidth(QFontMetrics(sampleFont).horizontalAdvance(text) * 13 / 10);
  return box;
}

// Selects the whole text when the box takes the focus.
class SelectAllOnFocus : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::FocusIn)
      if (auto* box = qobject_cast<QLineEdit*>(watched)) QTimer::singleShot(0, box, &QLineEdit::selectAll);
    // The event still reaches the box.
    return false;
  }
};

}  // namespace

PageSetupDialog::PageSetupDialog(const PageSetupChoices& initial, QWidget* parent) : QDialog(parent) {
  setObjectName("frmPageSetup");
  setWindowTitle(QStringLiteral("Page Setup"));
  QFont dialogFont = font();
  // The bold font passes to every child widget that does not set its own.
  dialogFont.setBold(true);
  setFont(dialogFont);

  Frame1 = new QGroupBox(QStringLiteral("Order Form Printer Fonts"), this);
  Label1 = new QLabel(QStringLiteral("Title Font"), Frame1);
  txtSample1 = SampleBox(Frame1, QStringLiteral("txtSample1"), sampleText1_);
  lstFontName1 = new QComboBox(Frame1);
  lstFontName1->setObjectName("lstFontName1");
  Label2 = new QLabel(QStringLiteral("Item Font"), Frame1);
  txtSample2 = SampleBox(Frame1, QStringLiteral("txtSample2"), sampleText2_);
  lstFontName2 = new QComboBox(Frame1);
  lstFontName2->setObjectName("lstFontName2");
  auto* fonts = new QGridLayout(Frame1);
  fonts->addWidget(Label1, 0, 0);
  fonts->addWidget(txtSample1, 0, 1);
  fonts->addWidget(lstFontName1, 1, 1);
  fonts->addWidget(Label2, 2, 0);
  fonts->addWidget(txtSample2, 2, 1);
  fonts->addWidget(lstFontName2, 3, 1);

  Frame2 = new QGroupBox(QStringLiteral("Report Options"), this);
  optPrintOption1 = new QRadioButton(QStringLiteral("&Print Only The Items That I've Ordered"), Frame2);
  optPrintOption1->setObjectName("optPrintOption1");
  optPrintOption2 = new QRadioButton(QStringLiteral("&Print The Entire Order Form"), Frame2);
  optPrintOption2->setObjectName("optPrintOption2");
  auto* options = new QVBoxLayout(Frame2);
  options->addWidget(optPrintOption1);
  options->addWidget(optPrintOption2);

  cmdOK = new QPushButton(QStringLiteral("&OK"), this);
  cmdOK->setObjectName("cmdOK");
  cmdOK->setDefault(true);
  cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
  cmdCancel->setObjectName("cmdCancel");
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(cmdOK);
  buttons->addWidget(cmdCancel);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Frame1);
  layout->addWidget(Frame2);
  layout->addLayout(buttons);

  auto* selectAll = new SelectAllOnFocus(this);
  for (QLineEdit* box : {txtSample1, txtSample2}) box->installEventFilter(selectAll);
  // textEdited fires only on typing, not on setText, so the notice ShowSample writes into the box
  // is never kept as the sample text.
  connect(txtSample1, &QLineEdit::textEdited, this, [this](const QString& text) { sampleText1_ = text; });
  connect(txtSample2, &QLineEdit::textEdited, this, [this](const QString& text) { sampleText2_ = text; });
  // textActivated fires only on a user's choice, so the two calls at the end of the constructor
  // show the first samples.
  connect(lstFontName1, &QComboBox::textActivated, this,
          [this](const QString& name) { ShowSample(txtSample1, sampleText1_, name); });
  connect(lstFontName2, &QComboBox::textActivated, this,
          [this](const QString& name) { ShowSample(txtSample2, sampleText2_, name); });
  connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);
  connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);

  // Both lists are filled before any selection is made, because findText searches only the items
  // already added.
  for (const std::string& name : initial.Fonts) {
    lstFontName1->addItem(ToQString(name));
    lstFontName2->addItem(ToQString(name));
  }
  // A stored font missing from the list gives findText -1, so the first listed font is selected.
  lstFontName1->setCurrentIndex(std::max(
      0, lstFontName1->findText(ToQString(initial.TitleFont), Qt::MatchExactly | Qt::MatchCaseSensitive)));
  lstFontName2->setCurrentIndex(
      std::max(0, lstFontName2->findText(ToQString(initial.ItemFont), Qt::MatchExactly | Qt::MatchCaseSensitive)));
  (initial.PrintAllItems ? optPrintOption2 : optPrintOption1)->setChecked(true);
  ShowSample(txtSample1, sampleText1_, lstFontName1->currentText());
  ShowSample(txtSample2, sampleText2_, lstFontName2->currentText());
  adjustSize();  // centred at its own size, not at the size it has before its layout
  CenterFormOnScreen(this);
}

void PageSetupDialog::ShowSample(QLineEdit* sample, const QString& keptText, const QString& fontName) {
  QFont font(fontName);
  font.setPointSize(14);
  font.setBold(false);
  font.setItalic(false);
  font.setStrikeOut(false);
  font.setUnderline(false);
  // The screen has the font only when the font Qt resolves keeps the same family name, case aside;
  // a substituted family shows the notice instead.
  const bool onScreen = QFontInfo(font).family().compare(fontName, Qt::CaseInsensitive) == 0;
  sample->setFont(font);
  sample->setText(onScreen ? keptText : QStringLiteral("(No Screen Font Available)"));
}

PageSetupChoices PageSetupDialog::Choices() const {
  PageSetupChoices choices;
  // Fonts stays empty, because the caller reads only the two names and the option; ToAnsi turns
  // the names back into the Windows-1252 text the settings hold.
  choices.TitleFont = ToAnsi(lstFontName1->currentText());
  choices.ItemFont = ToAnsi(lstFontName2->currentText());
  choices.PrintAllItems = optPrintOption2->isChecked();
  return choices;
}

std::optional<PageSetupChoices> QtPageSetupWindow::Run(const PageSetupChoices& initial) {
  PageSetupDialog dialog(initial, parent_);
  // Cancel, or closing the window, gives nothing; the choices are read while the dialog still
  // exists.
  if (ExecModal(dialog) != QDialog::Accepted) return std::nullopt;
  return dialog.Choices();
}
