/*
 * Builds and runs the modal message window: the To line, an editable Attention box filled from
 * kDepartments, the sender line, the message text, a drawn mail picture, and Send and Cancel. The
 * constructor creates the controls, gives the three captions one width, places the window when a
 * primary screen is found, loads any waiting message through MessageFile and lays out the
 * controls. Every resize that leaves the window not minimised lays them out again through the
 * shared LayoutMessageWindow. Send writes the text with CR LF line ends and closes only when the
 * write succeeds; Cancel, and plain Escape, discard the waiting message and close only when it is
 * gone.
 */
#include "transfer/ui/message_window.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <algorithm>

#include "base/ui/cp1252.h"
#include "base/ui/modal.h"
#include "transfer/message_layout.h"

namespace {

QFont SansSerif(double points, bool bold) {
  QFont font(QStringLiteral("MS Sans Serif"));
  font.setPointSizeF(points);
  font.setBold(bold);
  return font;
}

// Returns the same pointer it was given, so a control can be created and named in one expression.
template <typename Widget>
Widget* Named(Widget* widget, const char* name) {
  widget->setObjectName(QLatin1String(name));
  return widget;
}

// The window's text has one line feed per line break, the file CR LF.
QString ToWindowText(const std::string& ansi) {
  // Only CR LF pairs are folded into one line feed; a lone CR in the text stays as it is.
  return ToQString(ansi).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

LayoutRect RectOf(const QWidget* widget) {
  // A widget whose size is not yet valid takes its size hint instead; the position is read as it
  // stands.
  const QSize natural = widget->size().isValid() ? widget->size() : widget->sizeHint();
  return {widget->x(), widget->y(), natural.width(), natural.height()};
}

void Place(QWidget* widget, const LayoutRect& rect) {
  widget->setGeometry(rect.left, rect.top, rect.width, rect.height);
}

}  // namespace

QPixmap MailPicture(int size) {
  QPixmap pixmap(size, size);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  // Everything below is drawn in a 100 by 100 space scaled to `size`: for 40 the scale is 0.4, and
  // the envelope drawn from 8 to 92 covers about 3 to 37 pixels.
  p.scale(size / 100.0, size / 100.0);
  // The letter stands out of the open envelope.
  p.setPen(QPen(QColor(60, 60, 60), 2));
  p.setBrush(Qt::white);
  p.drawRect(QRectF(24, 8, 52, 56));
  p.setPen(QPen(QColor(40, 70, 160), 3));
  // Four lines at y 20, 28, 36 and 44 stand for the letter's writing.
  for (int y = 20; y <= 44; y += 8) p.drawLine(QPointF(32, y), QPointF(68, y));
  p.setPen(QPen(QColor(60, 60, 60), 2));
  p.setBrush(QColor(236, 206, 140));
  // The envelope body is drawn after the letter, so it covers the letter from y 40 down and the
  // letter seems to stand out of it.
  p.drawRect(QRectF(8, 40, 84, 52));
  p.setBrush(QColor(222, 186, 110));
  const QPointF flap[] = {{8, 40}, {50, 72}, {92, 40}};
  // The flap is drawn after the body so it lies on top of it.
  p.drawPolygon(flap, 3);
  p.setBrush(QColor(190, 30, 30));
  p.setPen(Qt::NoPen);
  p.drawRect(QRectF(74, 76, 12, 12));
  return pixmap;
}

MessageWindow::MessageWindow(MessageFile& file, const CustomerRecord& customer, QWidget* parent)
    : QDialog(parent), file_(file) {
  setObjectName(QStringLiteral("frmEmail"));
  setWindowTitle(QStringLiteral("Message To Quarnwick"));
  setFont(SansSerif(8.25, true));
  setAutoFillBackground(true);
  QPalette grey = palette();
  grey.setColor(QPalette::Window, QColor(192, 192, 192));
  setPalette(grey);

  lblTo = Named(new QLabel(QStringLiteral("To: "), this), "lblTo");
  txtTo = Named(new QLabel(QStringLiteral("The Quarnwick Company"), this), "txtTo");
  lblAttention = Named(new QLabel(QStringLiteral("Attention:"), this), "lblAttention");
  lstAttention = Named(new QComboBox(this), "lstAttention");
  // Editable with NoInsert: a department the customer types is sent as typed but is never added to
  // the list.
  lstAttention->setEditable(true);
  lstAttention->setInsertPolicy(QComboBox::NoInsert);
  lblFrom = Named(new QLabel(QStringLiteral("From:"), this), "lblFrom");
  txtFrom = Named(new QLabel(this), "txtFrom");
  txtMessage = Named(new QPlainTextEdit(this), "txtMessage");
  txtMessage->setFont(SansSerif(9.75, false));
  txtMessage->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  txtMessage->setTabChangesFocus(true);
  picMail = Named(new QLabel(this), "picMail");
  picMail->setPixmap(MailPicture(40));
  picMail->setFrameShape(QFrame::NoFrame);
  cmdSend = Named(new QPushButton(QStringLiteral("&Send"), this), "cmdSend");
  cmdCancel = Named(new QPushButton(QStringLiteral("&Cancel"), this), "cmdCancel");
  // Enter in the Attention box must not send a message half written.
  for (QPushButton* button : {cmdSend, cmdCancel}) button->setAutoDefault(false);
  // Each label is first sized to its text, because the caption width below is taken from these
  // sizes.
  for (QLabel* label : {lblTo, txtTo, lblAttention, lblFrom, txtFrom, picMail}) label->adjustSize();
  // The three captions stand in one column as wide as the widest, so the texts and
  // the list beside them start after all three.
  const int captionWidth = std::max({lblTo->width(), lblAttention->width(), lblFrom->width()}) +
                           fontMetrics().horizontalAdvance(QLatin1Char(' '));
  // Captions 20, 58 and 33 wide with a blank 3 wide all become 61 wide, and the layout puts the
  // texts at lblTo's right edge.
  for (QLabel* label : {lblTo, lblAttention, lblFrom}) label->resize(captionWidth, label->height());
  // The list and the buttons take their size hints; the layout keeps those sizes except the list's
  // width.
  for (QWidget* control :
       {static_cast<QWidget*>(lstAttention), static_cast<QWidget*>(cmdSend), static_cast<QWidget*>(cmdCancel)})
    control->resize(control->sizeHint());
  setTabOrder(lstAttention, txtMessage);
  setTabOrder(txtMessage, cmdSend);
  setTabOrder(cmdSend, cmdCancel);

  connect(cmdSend, &QPushButton::clicked, this, &MessageWindow::SendClicked);
  connect(cmdCancel, &QPushButton::clicked, this, &MessageWindow::CancelClicked);

  // Load: a tenth of the screen from its top left corner, eight tenths of its size.
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    // A 1920 by 1080 screen at 0,0 gives a window at 192,108 that is 1536 by 864; with no primary
    // screen, the window keeps its default geometry.
    const QRect area = screen->geometry();
    setGeometry(area.left() + area.width() / 10, area.top() + area.height() / 10, area.width() * 8 / 10,
                area.height() * 8 / 10);
  }
  for (const char* department : kDepartments) lstAttention->addItem(ToQString(department));
  // The first department is chosen before the file is read, so it stays chosen when no message is
  // waiting.
  lstAttention->setCurrentIndex(0);
  txtFrom->setText(ToQString(SenderLine(customer)));
  txtFrom->adjustSize();
  // A waiting message replaces the defaults; the layout runs last so it uses the sizes set above.
  ReadMessageFile();
  txtMessage->setFocus();
  LayoutMessageWindow();
}

void MessageWindow::ReadMessageFile() {
  const std::optional<StoredMessage> message = file_.ReadMessageFile();
  if (!message) return;
  const QString department = ToQString(message->department);
  // A stored department that is not in the list is put in as edit text, so a department the
  // customer typed is shown again when the window reopens.
  const int listed = lstAttention->findText(department, Qt::MatchExactly);
  if (listed >= 0)
    lstAttention->setCurrentIndex(listed);
  else
    lstAttention->setEditText(department);
  txtMessage->setPlainText(ToWindowText(message->text));
  txtMessage->moveCursor(QTextCursor::End);
}

void MessageWindow::LayoutMessageWindow() {
  // The controls' current rectangles go in, in the member order of MessageWindowControls, which
  // the brace list must follow.
  MessageWindowControls c{RectOf(lblTo),   RectOf(txtTo),    RectOf(lblAttention), RectOf(lstAttention),
                          RectOf(lblFrom), RectOf(txtFrom),  RectOf(txtMessage),   RectOf(picMail),
                          RectOf(cmdSend), RectOf(cmdCancel)};
  ::LayoutMessageWindow(c, width(), height());
  Place(lblTo, c.lblTo);
  Place(txtTo, c.txtTo);
  Place(lblAttention, c.lblAttention);
  Place(lstAttention, c.lstAttention);
  Place(lblFrom, c.lblFrom);
  Place(txtFrom, c.txtFrom);
  Place(txtMessage, c.txtMessage);
  Place(picMail, c.picMail);
  Place(cmdSend, c.cmdSend);
  Place(cmdCancel, c.cmdCancel);
}

void MessageWindow::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  // No layout is done while the window is minimised; it is done again on the next resize.
  if (!isMinimized()) LayoutMessageWindow();
}

void MessageWindow::keyPressEvent(QKeyEvent* event) {
  // Escape is the Cancel button, with what Cancel does to a waiting message.
  if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
    cmdCancel->click();
    return;
  }
  QDialog::keyPressEvent(event);
}

void MessageWindow::SendClicked() {
  const QString department = lstAttention->currentText();
  // Line feeds become CR LF, the form a StoredMessage text holds, so the file keeps each of them
  // as one line break.
  const QString text = txtMessage->toPlainText().replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
  // A failed write keeps the window open, so the text is not lost.
  if (file_.WriteMessageFile({ToAnsi(department), ToAnsi(text)})) accept();
}

void MessageWindow::CancelClicked() {
  // A message that could not be discarded stays on view: it is still waiting.
  if (file_.DiscardMessageFile()) reject();
}

void QtMessageComposer::ShowMessageWindow() {
  // The window exists only for this modal run and is destroyed when ExecModal returns.
  MessageWindow window(file_, customer_, parent_);
  ExecModal(window);
}
