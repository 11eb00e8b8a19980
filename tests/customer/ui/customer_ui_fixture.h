#pragma once
// The customer window on a scripted screen: fake zone tables, an in-memory
// geometry store, a main window to hand back to, and recorded commands.

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <map>
#include <memory>
#include <vector>

#include "app/ui/main_window.h"
#include "customer/customer_fixture.h"
#include "customer/ui/customer_window.h"
#include "support/memory_geometry_store.h"

using MemoryGeometry = MemoryGeometryStore;

struct CustomerWindowFixture : CustomerFixture {
  explicit CustomerWindowFixture(CustomerFileOutcome fileStatus = CustomerFileOutcome::Loaded) {
    dir.Write("ZoneINTL.BIN", "1");  // the names come from `zones`; the file only has to exist
    zones.names = {"Canada", "USA", "Mexico"};
    customer.SetCustomerFileStatus(fileStatus);
  }

  CustomerWindow& Open() {
    window = std::make_unique<CustomerWindow>(customer, zones, geometry, main);
    CustomerWindow* w = window.get();
    QObject::connect(w, &CustomerWindow::recomputeTotalsRequested, [this] { ++recomputes; });
    QObject::connect(w, &CustomerWindow::helpContentsRequested, [this] { help.push_back(-1); });
    QObject::connect(w, &CustomerWindow::helpSearchRequested, [this] { help.push_back(-2); });
    QObject::connect(w, &CustomerWindow::helpTopicRequested,
                     [this](HelpTopic topic) { help.push_back(static_cast<int>(topic)); });
    QObject::connect(w, &CustomerWindow::aboutRequested, [this] { help.push_back(-3); });
    QObject::connect(w, &CustomerWindow::endProgramRequested, [this] { ++endings; });
    if (window->LoadCustomerWindow()) window->ShowWindow();
    return *window;
  }

  FakeZones zones;
  MemoryGeometry geometry;
  MainWindow main;
  int recomputes = 0;
  int endings = 0;
  std::vector<int> help;
  std::unique_ptr<CustomerWindow> window;
};

// Types over the box's whole text, key by key, as the customer would.
inline void Type(QLineEdit* box, const QString& text) {
  box->selectAll();
  QKeyEvent erase(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
  QApplication::sendEvent(box, &erase);
  for (QChar ch : text) {
    QKeyEvent key(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
    QApplication::sendEvent(box, &key);
  }
}

// The box loses the focus to the next control.
inline void Leave(QWidget* box) {
  QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
  QApplication::sendEvent(box, &out);
}
