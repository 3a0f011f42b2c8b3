#pragma once

#include "database/PreparedWrite.h"

#include <QString>
#include <QtGlobal>
#include <optional>
#include <vector>

class QFileInfo;
class SQLiteDatabase;

// The `sources` rows as the main window lists, rates, shows, adds and
// relocates them. Each read answers only the columns its statement selects;
// the others stay empty.
namespace SourceRows {

struct Row {
  qint64 id = 0;
  QString name;
  QString saveInfo;  // the saved location, as its Base64 lines
  QString path;
  QString modification;  // the stored date texts
  QString lastUpdated;
  qint64 size = 0;
  QString sizeText;  // the size as its stored text, as the panels show it
};

// Every source by name without regard to case; empty when the read fails.
std::vector<Row> ListByName(SQLiteDatabase& db);

// The source's row without its id, read for its status and its panel;
// none when there is no such row or the read fails.
std::optional<Row> Read(SQLiteDatabase& db, qint64 sourceID);

// The row before its project file is replaced: none as for Read. Holds the
// name, saved location, path, date and size.
std::optional<Row> ReadBeforeNewFile(SQLiteDatabase& db, qint64 sourceID);
// The same before its path follows the saved location.
std::optional<Row> ReadBeforeNewPath(SQLiteDatabase& db, qint64 sourceID);

// Adds the row of a project file the user chose (DB_Routines::NewSourceRow)
// in the caller's transaction; its id, or 0 when the insert fails.
qint64 Insert(SQLiteDatabase& db, const QFileInfo& file);

// In the caller's transaction: the source given another project file (its
// name, path and saved location), or only the path it is now found at.
PreparedWrite WriteFile(SQLiteDatabase& db, qint64 sourceID, const QString& name, const QString& path,
                        const QString& saveInfo);
PreparedWrite WritePath(SQLiteDatabase& db, qint64 sourceID, const QString& path);

// Marks the source as not read (lastUpdated NULL) in the caller's
// transaction.
bool ForgetLastUpdated(SQLiteDatabase& db, qint64 sourceID);

}  // namespace SourceRows
