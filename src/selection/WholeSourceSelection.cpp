#include "selection/WholeSourceSelection.h"

#include "elements/rbElement.h"
#include "model/ItemTypeCodes.h"
#include "platform/sqlite/PreparedStatement.h"
#include "platform/SharedExceptions.h"
#include "platform/sqlite/SQLiteDatabase.h"

#include <QStringList>
#include <array>

namespace {

// The element kinds in the order GetAllElements hands out their arrays;
// menus and unknown codes build no element and are left out.
constexpr std::array<qint64, 9> kElementOrder{
    ElementType::Class,   ElementType::ContainerControl, ElementType::Interface,
    ElementType::Module,  ElementType::Window,           ElementType::WebPage,
    ElementType::WebDialog, ElementType::WebContainer,   ElementType::Folder,
};

// "CASE column WHEN code THEN rank ... END" and the list of the codes.
template <std::size_t N>
QString rankOf(const QString& column, const std::array<qint64, N>& order) {
  QString rank = "CASE " + column;
  for (std::size_t i = 0; i < N; ++i)
    rank += " WHEN " + QString::number(order[i]) + " THEN " + QString::number(i);
  return rank + " END";
}
template <std::size_t N>
QString codesOf(const std::array<qint64, N>& order) {
  QStringList codes;
  for (qint64 code : order) codes.append(QString::number(code));
  return codes.join(u',');
}

// The load's order: kind, then full name (the load's own expression and
// collation), then row id; the two tables' ids are separate sequences, so
// writing each table in one statement assigns the ids a row-by-row write
// does.
QString elementOrder() {
  return rankOf("e.type", kElementOrder) +
         ", CASE e.namespace WHEN '' then e.name ELSE e.namespace || '.' || e.name END collate nocase ASC, "
         "e.id ASC";
}

QString insertElements() {
  return "INSERT INTO \"docSetElements\" (\"docSetID\",\"sourceID\",\"elementID\",\"type\") "
         "SELECT ?1, ?2, e.id, e.type FROM elements e WHERE e.sourceID=?2 AND e.type IN (" +
         codesOf(kElementOrder) + ") ORDER BY " + elementOrder();
}

// Folders keep no members, notes and unknown member codes have no list,
// and a member is read only with its source's rows; members come in the
// order of rbElement::GetAllSubElements. The elements are taken from the
// rows just written for them (ids above ?3), whose ids already stand in the
// elements' order: SQLite then sorts only each element's few members, not
// every member by its element's full name.
QString insertMembers() {
  return "INSERT INTO \"docSetSubElements\" (\"docSetID\",\"sourceID\",\"subElementID\",\"elementID\",\"type\") "
         "SELECT ?1, ?2, m.id, m.elementID, m.type FROM docSetElements t JOIN subelements m "
         "ON m.sourceID=?2 AND m.elementID = t.elementID "
         "WHERE t.id>?3 AND t.type<>" + QString::number(ElementType::Folder) + " AND m.type IN (" +
         codesOf(rbElement::kAllSubElementsOrder) + ") ORDER BY t.id, " +
         rankOf("m.type", rbElement::kAllSubElementsOrder) + ", m.id ASC";
}

}  // namespace

bool CreateWholeSourceSelectionInDB(SQLiteDatabase* db, qint64 sourceID, qint64 docSetID) {
  if (db == nullptr) return false;
  // Rows that cannot be read raise, as the load does, so a caller tells a
  // failed read from a failed write.
  const QString probe = QStringLiteral(
      "SELECT e.id, e.type, e.name, e.namespace, e.sourceID, m.id, m.elementID, m.type, m.sourceID "
      "FROM elements e, subelements m LIMIT 0");
  if (!db->SQLSelect(probe) || db->Error()) throw DatabaseOperationFailedException(db->ErrorMessage());
  // The element rows written below get ids above every id there is.
  RowSetRef last = db->SQLSelect(QStringLiteral("SELECT ifnull(max(id), 0) AS n FROM docSetElements"));
  if (!last || db->Error() || last->AtEnd()) return false;
  const qint64 lastElementRow = last->Int64Column("n");
  PreparedStatement elements(db, insertElements());
  elements.BindInt64(0, docSetID);
  elements.BindInt64(1, sourceID);
  if (!elements.SQLExecute()) return false;
  // Members without their element rows would be taken from nothing.
  PreparedStatement members(db, insertMembers());
  members.BindInt64(0, docSetID);
  members.BindInt64(1, sourceID);
  members.BindInt64(2, lastElementRow);
  return members.SQLExecute();
}
