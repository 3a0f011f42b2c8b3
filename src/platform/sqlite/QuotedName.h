#pragma once

#include <QString>

// Table and column names in statement text, quoted as SQLite reads them.
// The names come from code, never from a user; values are always bound.

inline void AppendQuotedName(QString& sql, const QString& name) {
  sql += QLatin1Char('"');
  if (name.contains(QLatin1Char('"'))) {
    QString doubled = name;
    sql += doubled.replace(QLatin1Char('"'), QLatin1String("\"\""));
  } else {
    sql += name;
  }
  sql += QLatin1Char('"');
}

inline QString QuotedName(const QString& name) {
  QString quoted;
  AppendQuotedName(quoted, name);
  return quoted;
}
