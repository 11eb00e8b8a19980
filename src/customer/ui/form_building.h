#pragma once
// The pieces the customer window is built from: boxes, lists and captions named as
// the program names them, fields with their label above, rows, header strips and
// panels whose rows spread over the panel's height.

#include <initializer_list>
#include <string>

#include <QLabel>

class QCheckBox;
class QComboBox;
class QFrame;
class QHBoxLayout;
class QLayout;
class QLineEdit;
class QVBoxLayout;

// A caption that shows as much of its text as fits, ending in an ellipsis, with the
// whole text as its tip. Long captions therefore never widen their column, and the
// form needs no height-for-width, which the scroll area does not handle well. Given
// the height of more lines (the window gives it to header strips whose caption is
// too long for one), the caption breaks between words instead.
class ElidedCaption : public QLabel {
 public:
  ElidedCaption(const QString& text, QWidget* parent) : QLabel(text, parent) { setToolTip(text); }
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
};

QLineEdit* TextBox(QWidget* parent, const QString& name, int limit);
// A box for a few characters (digits unless said otherwise): wide enough for
// them, and not much wider.
QLineEdit* ShortBox(QWidget* parent, const QString& name, int limit, int shownCharacters,
                    QChar sample = QLatin1Char('0'));
QComboBox* DropDown(QWidget* parent, const QString& name);
QLabel* Caption(QWidget* parent, const QString& text, const QString& name = {});

// A field: its label just above it.
QVBoxLayout* Field(QLabel* label, QWidget* box);

// Fields side by side; a cell without a field is an empty stretch.
struct Cell {
  QLayout* field;
  int stretch;
};
QHBoxLayout* Row(std::initializer_list<Cell> cells);

// A section's header strip with its caption; AddToHeader puts a switch or a button
// at its right end, centred vertically.
QFrame* HeaderStrip(QWidget* parent, const QString& name, const QString& caption);
void AddToHeader(QFrame* head, QWidget* widget);

QFrame* Panel(QWidget* parent, const QString& name);
// Rows spread over the panel's height with equal gaps, as the fields of a
// proportional form do.
QVBoxLayout* PanelLayout(QFrame* panel);
// The gaps between rows grow with the panel from a small minimum, so that the whole
// window fits on an 800 x 600 screen without scrolling.
void AddRows(QVBoxLayout* layout, std::initializer_list<QLayout*> rows);

// A header strip above its panel.
QWidget* Section(QWidget* parent, QFrame* head, QWidget* body);

// A value the logic holds, shown in its widget; the widget is touched only when it
// shows something else. A stored text longer than the box allows is kept whole in
// the logic; the box shows what fits.
void ShowText(QLineEdit* box, const std::string& text);
void ShowChecked(QCheckBox* box, bool checked);
// -1, or a position past the end of the list, selects nothing.
void ShowIndex(QComboBox* list, int index);
