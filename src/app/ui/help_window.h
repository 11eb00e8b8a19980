#pragma once
// The program's own help viewer: contents, a search over the topics, and the
// topics the program opens by context number (1 common questions, 6 support).

#include <QWidget>

#include "base/help_topic.h"

class QLineEdit;
class QListWidget;
class QTextBrowser;

class HelpWindow : public QWidget {
  Q_OBJECT
 public:
  explicit HelpWindow(QWidget* parent = nullptr);

  void ShowContents();
  void ShowSearch();
  void ShowTopic(HelpTopic topic);
  // Topic files whose text holds every word of the query, in contents order.
  QStringList Search(const QString& query) const;
  QString currentTopic() const;

 private:
  void Open(const QString& file);
  void Filter(const QString& query);

  QLineEdit* search_;
  QListWidget* topics_;
  QTextBrowser* browser_;
};
