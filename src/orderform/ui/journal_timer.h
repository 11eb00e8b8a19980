#pragma once
// Runs the recovery journal's Tick on the user-interface thread twice a second, so
// that a change reaches the disk at most a second after it was made.

#include <QTimer>

#include "orderform/order_journal.h"

class JournalTimer {
 public:
  explicit JournalTimer(OrderJournal& journal) {
    timer_.setInterval(kIntervalMs);
    QObject::connect(&timer_, &QTimer::timeout, &timer_, [&journal] { journal.Tick(); });
    timer_.start();
  }

  static constexpr int kIntervalMs = 500;

 private:
  QTimer timer_;
};
