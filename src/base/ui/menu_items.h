#pragma once
// Menus and menu items named as the program names them ("mnuFileOpen"), so that a
// window keeps each one as a typed member.

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>

// A menu on the menu bar or inside another menu; its action carries the name too.
inline QMenu* AddNamedMenu(QMenuBar* bar, QMenu* parent, const char* name, const char* caption) {
  const QString text = QString::fromLatin1(caption);
  QMenu* menu = parent ? parent->addMenu(text) : bar->addMenu(text);
  menu->setObjectName(QLatin1String(name));
  menu->menuAction()->setObjectName(QLatin1String(name));
  return menu;
}

// A menu item, or a separator for the caption "-".
inline QAction* AddNamedItem(QMenu* menu, const char* name, const char* caption,
                             const QKeySequence& shortcut = {}) {
  QAction* action = QLatin1String(caption) == QLatin1String("-") ? menu->addSeparator()
                                                                 : menu->addAction(QString::fromLatin1(caption));
  action->setObjectName(QLatin1String(name));
  if (!shortcut.isEmpty()) action->setShortcut(shortcut);
  return action;
}
