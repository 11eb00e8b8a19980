/*
 * A separate help window: a topic list filtered by a search box, beside a browser showing HTML
 * pages from the "help" resource. Each list item keeps its file name under Qt::UserRole; choosing
 * an item opens that page. Typing narrows the list to topics whose text or title contains every
 * typed word. The Show functions clear the search, select a topic and bring the window to the
 * front.
 */
#include "app/ui/help_window.h"

#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRegularExpression>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace {

struct Topic {
  const char* file;
  const char* title;
};

// List order follows this table, and ShowContents selects row 0, so the contents page stays first.
constexpr Topic kTopics[] = {
    {"contents.html", "Contents"},
    {"getting_started.html", "Getting started"},
    {"order_form.html", "Working with the order form"},
    {"totals.html", "Totals, coupons and your account balance"},
    {"customer.html", "Your customer information"},
    {"exchange.html", "Downloading new order forms and sending orders"},
    {"keyboard.html", "Keyboard shortcuts"},
    {"common_questions.html", "Common questions"},
    {"support.html", "Obtaining technical support"},
};

QString TopicText(const QString& file) {
  QFile f(QStringLiteral(":/help/") + file);
  if (!f.open(QIODevice::ReadOnly)) return {};
  // Tags are stripped so search matches page text rather than markup. A page that cannot be opened
  // yields an empty string, leaving only its title searchable.
  return QString::fromUtf8(f.readAll()).remove(QRegularExpression(QStringLiteral("<[^>]*>")));
}

}  // namespace

// The help pages are a resource of a static library, which the linker would drop.
static void InitHelpResource() { Q_INIT_RESOURCE(help); }

// Qt::Window makes this a top-level window even when it has a parent.
HelpWindow::HelpWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
  InitHelpResource();
  setObjectName("frmHelp");
  setWindowTitle(QStringLiteral("Quarnwick Online Help"));
  auto* layout = new QHBoxLayout(this);
  auto* side = new QVBoxLayout;
  side->addWidget(new QLabel(QStringLiteral("Search:"), this));
  search_ = new QLineEdit(this);
  search_->setPlaceholderText(QStringLiteral("Type a word to find"));
  side->addWidget(search_);
  topics_ = new QListWidget(this);
  side->addWidget(topics_, 1);
  layout->addLayout(side, 1);
  browser_ = new QTextBrowser(this);
  // The search path lets relative links inside pages resolve within the resource.
  browser_->setSearchPaths({QStringLiteral(":/help")});
  browser_->setOpenLinks(true);
  layout->addWidget(browser_, 3);
  resize(820, 560);

  for (const Topic& topic : kTopics) {
    auto* item = new QListWidgetItem(QLatin1String(topic.title), topics_);
    item->setData(Qt::UserRole, QString(QLatin1String(topic.file)));
  }
  connect(topics_, &QListWidget::currentItemChanged, this, [this](QListWidgetItem* item) {
    if (item) Open(item->data(Qt::UserRole).toString());
  });
  connect(search_, &QLineEdit::textChanged, this, &HelpWindow::Filter);
}

void HelpWindow::Open(const QString& file) { browser_->setSource(QUrl(QStringLiteral("qrc:/help/") + file)); }

// This returns only the file name of the page shown, for example "support.html".
QString HelpWindow::currentTopic() const { return browser_->source().fileName(); }

QStringList HelpWindow::Search(const QString& query) const {
  // An empty or all-blank query yields no words, so every topic matches and the whole list shows.
  const QStringList words = query.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
  QStringList found;
  for (const Topic& topic : kTopics) {
    // The title is searched together with the text. Each call reads all nine pages again.
    const QString text = TopicText(QLatin1String(topic.file)) + QLatin1Char(' ') + QLatin1String(topic.title);
    bool all = true;
    // Every word must appear somewhere, in any order and case, so "coupon balance" matches the
    // totals topic by its title.
    for (const QString& word : words) all = all && text.contains(word, Qt::CaseInsensitive);
    if (all) found << QLatin1String(topic.file);
  }
  return found;
}

void HelpWindow::Filter(const QString& query) {
  const QStringList found = Search(query);
  for (int row = 0; row < topics_->count(); ++row) {
    QListWidgetItem* item = topics_->item(row);
    // Hiding an item does not change the current item, so the page shown stays open.
    item->setHidden(!found.contains(item->data(Qt::UserRole).toString()));
  }
}

void HelpWindow::ShowContents() {
  search_->clear();
  // Selecting row 0 opens the contents page only when the selection changes, so the page is also
  // opened explicitly below.
  topics_->setCurrentRow(0);
  Open(QStringLiteral("contents.html"));
  show();
  raise();
  activateWindow();
}

void HelpWindow::ShowSearch() {
  ShowContents();
  search_->setFocus();
}

void HelpWindow::ShowTopic(HelpTopic topic) {
  ShowContents();
  // Any other topic shows the contents page.
  const QString file = topic == HelpTopic::CommonQuestions    ? QStringLiteral("common_questions.html")
                       : topic == HelpTopic::TechnicalSupport ? QStringLiteral("support.html")
                                                              : QStringLiteral("contents.html");
  // Selecting the matching row keeps the list in step with the page shown; the explicit Open
  // covers a row that was already current.
  for (int row = 0; row < topics_->count(); ++row)
    if (topics_->item(row)->data(Qt::UserRole).toString() == file) topics_->setCurrentRow(row);
  Open(file);
}
