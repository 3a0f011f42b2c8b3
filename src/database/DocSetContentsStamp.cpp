/*
 * Turns the rows a set's pages depend on into a list of labelled texts, so that two reads compare
 * by comparing their lists. Read takes the set's references first, because they decide which other
 * sets the remaining queries cover. Every query sorts its rows, since the comparison goes by
 * position. One failed query ends the read with no stamp, never with a partial one.
 */
#include "database/DocSetContentsStamp.h"

#include "database/DB_RoutinesSupport.h"
#include "platform/sqlite/RowSet.h"
#include "platform/sqlite/SQLiteDatabase.h"

#include <utility>

using namespace DB_Routines::Support;

namespace {

RowSetRef Select(SQLiteDatabase& db, const QString& sql) {
  RowSetRef found = db.SQLSelect(sql);
  return db.Error() ? nullptr : found;
}

// Each row as one text: its label, then each cell after a unit separator,
// NULL written apart from every text so that the two never meet.
void AppendRows(RowSet& found, const QString& label, QStringList& rows) {
  const QStringList columns = found.ColumnNames();
  for (found.MoveFirst(); !found.AtEnd(); found.MoveNext()) {
    // For the label "set" and the cells 5, NULL and an empty text, the row becomes set, =5, - and
    // =, with a unit separator before each cell.
    QString row = label;
    for (const QString& column : columns) {
      const QVariant value = found.Value(column);
      row += value.isNull() ? QStringLiteral("\x1f-") : QStringLiteral("\x1f=") + value.toString();
    }
    rows << row;
  }
}

}  // namespace

std::optional<DocSetContentsStamp> DocSetContentsStamp::Read(SQLiteDatabase& db, qint64 docSetID) {
  DocSetContentsStamp stamp;
  const RowSetRef references =
      Select(db, "SELECT id, otherDocSetID, path, exportedAfter, sortOrder FROM docSetOtherReferencedDocSets "
                 "WHERE primaryDocSetID=" + SQLID(docSetID) + " ORDER BY id");
  if (!references) return std::nullopt;
  AppendRows(*references, QStringLiteral("reference"), stamp.rows);
  // The set itself is always in the list, so IN never gets an empty one: set 3 referencing set 7
  // gives IN (3,7). A set referenced twice is listed twice, which IN allows.
  QStringList sets{SQLID(docSetID)};
  // AppendRows left the rows at their end, so they are walked again from the first.
  for (references->MoveFirst(); !references->AtEnd(); references->MoveNext())
    sets << SQLID(references->Int64Column("otherDocSetID"));
  const QString inSets = " IN (" + sets.join(u',') + ')';
  const QString sources = "(SELECT sourceID FROM docSetSources WHERE docSetID" + inSets + ')';

  // The last three queries read a count and a highest id instead of the rows, which keeps the
  // stamp short however large a selection is.
  const std::pair<const char*, QString> parts[] = {
      {"set", "SELECT id, name, sourceSortType FROM docSets WHERE id" + inSets + " ORDER BY id"},
      {"option", "SELECT id, docSetID, name, value FROM docSetOptions WHERE docSetID" + inSets + " ORDER BY id"},
      {"set source",
       "SELECT id, docSetID, sourceID, folderName, displayName, sortOrder, elementsSortType, subElementsSortType "
       "FROM docSetSources WHERE docSetID" + inSets + " ORDER BY id"},
      {"source", "SELECT id, name, lastUpdated FROM sources WHERE id IN " + sources + " ORDER BY id"},
      {"item files", "SELECT sourceID, COUNT(*) AS rowCount, MAX(id) AS lastID FROM sourceSubFiles WHERE sourceID IN " +
                         sources + " GROUP BY sourceID ORDER BY sourceID"},
      {"elements", "SELECT docSetID, COUNT(*) AS rowCount, MAX(id) AS lastID FROM docSetElements WHERE docSetID" +
                       inSets + " GROUP BY docSetID ORDER BY docSetID"},
      {"members", "SELECT docSetID, COUNT(*) AS rowCount, MAX(id) AS lastID FROM docSetSubElements WHERE docSetID" +
                      inSets + " GROUP BY docSetID ORDER BY docSetID"},
  };
  for (const auto& [label, sql] : parts) {
    const RowSetRef found = Select(db, sql);
    if (!found) return std::nullopt;
    AppendRows(*found, QString::fromLatin1(label), stamp.rows);
  }
  return stamp;
}
