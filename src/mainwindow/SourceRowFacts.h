#pragma once

#include "database/SourceRows.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

// What the source status rule reads of a `sources` row: the decoded saved
// location, the stored path, the recorded date and size and the date of
// the last scan. Stored dates are local SQL date-time texts; an empty one
// reads as none.
struct SourceRowFacts {
  QByteArray saveInfo;
  QString path;
  QDateTime modification;
  quint64 size = 0;
  QDateTime lastUpdated;

  static SourceRowFacts Read(const SourceRows::Row& row);
  static QDateTime ReadDate(const QString& text);
};
