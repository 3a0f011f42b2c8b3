#pragma once

#include <QString>
#include <QtGlobal>
#include <optional>

class SQLiteDatabase;

// A source's project file as it can be found now: its sources row's saved
// location (saveinfo, Base64 lines) resolved from `baseFolder` first.
struct SourceProjectFile {
  QString name;  // the source's name as stored
  QString path;  // empty when the saved location finds no file

  // None when the row cannot be read or there is no such source.
  static std::optional<SourceProjectFile> Find(SQLiteDatabase& db, qint64 sourceID, const QString& baseFolder);
};
