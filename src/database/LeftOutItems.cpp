/*
 * Counts what a set does not take of one source with two queries that never count the same item:
 * elements without a selection row, then members without one whose element is selected. CountOf
 * raises an exception on failure, so a failed query cannot pass for a count of zero.
 */
#include "database/LeftOutItems.h"

#include "model/ItemTypeCodes.h"
#include "platform/SharedExceptions.h"
#include "platform/sqlite/SQLiteDatabase.h"

namespace LeftOutItems {

namespace {

qint64 CountOf(SQLiteDatabase& db, const QString& sql) {
  RowSetRef rows = db.SQLSelect(sql);
  if (!rows || db.Error() || rows->AtEnd()) throw DatabaseOperationFailedException(db.ErrorMessage());
  return rows->Int64Column(rows->ColumnNames().first());
}

}  // namespace

qint64 Count(SQLiteDatabase& db, qint64 docSetID, qint64 sourceID) {
  const QString set = QString::number(docSetID);
  const QString source = QString::number(sourceID);
  const QString elementKinds = " AND e.type<>" + QString::number(ElementType::Menu);
  const QString memberKinds = " AND m.type<>" + QString::number(MemberType::Note);
  // The set and source conditions belong to the join: in WHERE they would drop the elements
  // without a selection row, which are the ones counted.
  const qint64 elements = CountOf(
      db, "SELECT count(*) FROM elements e LEFT JOIN docSetElements t ON t.docSetID=" + set + " AND t.sourceID=" +
              source + " AND t.elementID=e.id WHERE e.sourceID=" + source + elementKinds + " AND t.id IS NULL");
  // With 5 elements of which 3 are taken, and 2 members missing from those 3, the queries give 2
  // and 2, so Count returns 4.
  const qint64 members = CountOf(
      db, "SELECT count(*) FROM subelements m JOIN elements e ON e.id=m.elementID" + elementKinds +
              " WHERE m.sourceID=" + source + memberKinds +
              " AND EXISTS (SELECT 1 FROM docSetElements t WHERE t.docSetID=" + set + " AND t.sourceID=" + source +
              " AND t.elementID=m.elementID) AND NOT EXISTS (SELECT 1 FROM docSetSubElements u WHERE u.docSetID=" +
              set + " AND u.sourceID=" + source + " AND u.elementID=m.elementID AND u.subElementID=m.id)");
  return elements + members;
}

}  // namespace LeftOutItems
