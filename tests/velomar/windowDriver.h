// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reading and waiting on Velomar's window in tests that follow a run.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTableWidget>
#include <QThread>

#include <functional>

#include "velomar/fileList.h"

template <class T>
T* control(const QWidget& window, const char* name) {
  T* c = window.findChild<T*>(QLatin1String(name));
  if (!c) ADD_FAILURE() << "no control " << name;
  return c;
}

// The "Processed" column, row by row.
inline QStringList processedColumn(const QWidget& window) {
  QStringList cells;
  const auto* grid = control<QTableWidget>(window, "sgFiles");
  for (int r = 0; r < grid->rowCount(); ++r) cells << grid->item(r, FileList::ColProcessed)->text();
  return cells;
}

// Lets the window's timers run until `done` holds; false when `ms` pass first.
inline bool waitUntil(const std::function<bool()>& done, int ms = 30000) {
  const QDeadlineTimer deadline(ms);
  while (!done() && !deadline.hasExpired()) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    QThread::msleep(20);
  }
  return done();
}
