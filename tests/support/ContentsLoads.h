#pragma once

#include "mainwindow/SourceContentsLoader.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>

// Serves the event loop until every source panel's background load has
// arrived (or ten seconds passed); false when one is still out.
inline bool WaitForContentsLoads() {
  const QDeadlineTimer deadline(10000);
  while (SourceContentsLoader::Existing() > 0 && !deadline.hasExpired()) {
    QCoreApplication::processEvents();
    QThread::msleep(1);
  }
  QCoreApplication::processEvents();
  return SourceContentsLoader::Existing() == 0;
}
