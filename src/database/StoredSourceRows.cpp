#include "database/StoredSourceRows.h"

#include "database/sqlite/SQLiteDatabase.h"
#include "database/zobDatabaseException.h"
#include "platform/KillableThread.h"
#include "platform/TextCase.h"

namespace {

const QString kMemberSelect = QStringLiteral(
    "SELECT subElements.*, elements.name as parentName, elements.namespace as parentNamespace FROM subElements "
    "LEFT JOIN elements ON subElements.elementID = elements.id WHERE subElements.sourceID=");

// The values of the current row, column by column.
std::vector<QVariant> currentRow(const RowSet& rows, const QStringList& columns) {
  std::vector<QVariant> values;
  values.reserve(static_cast<size_t>(columns.size()));
  for (const QString& column : columns) values.push_back(rows.Value(column));
  return values;
}

}  // namespace

StoredSourceRows StoredSourceRows::ForSource(SQLiteDatabase& db, qint64 sourceID) {
  StoredSourceRows stored;
  stored.pDatabase = &db;
  const QString source = QString::number(sourceID);
  stored.pElementRows = select(db, "SELECT * FROM elements WHERE sourceID=" + source + " ORDER BY id");
  stored.pMemberRows = select(db, kMemberSelect + source + " ORDER BY subElements.id");
  stored.indexElements();
  stored.indexMembers();
  return stored;
}

StoredSourceRows StoredSourceRows::ForElementMembers(SQLiteDatabase& db, qint64 sourceID, qint64 elementID) {
  StoredSourceRows stored;
  stored.pDatabase = &db;
  stored.pMemberRows = select(db, kMemberSelect + QString::number(sourceID) +
                                      " AND subElements.elementID=" + QString::number(elementID) +
                                      " ORDER BY subElements.id");
  stored.indexMembers();
  return stored;
}

// A select that fails is never read as "nothing stored": that would list
// stored items as added and store them a second time.
RowSetRef StoredSourceRows::select(SQLiteDatabase& db, const QString& sql) {
  RowSetRef rows = db.SQLSelect(sql);
  if (!rows || db.Error()) throw zobDatabaseException(zobDatabaseException::CreationFailed);
  return rows;
}

void StoredSourceRows::indexElements() {
  const QStringList columns = pElementRows->ColumnNames();
  for (pElementRows->MoveFirst(); !pElementRows->AtEnd(); pElementRows->MoveNext()) {
    std::vector<QVariant> values = currentRow(*pElementRows, columns);
    const qint64 id = pElementRows->Int64Column("id");
    const std::pair<qint64, qint64> key{pElementRows->Int64Column("type"), pElementRows->Int64Column("objID")};
    pElementsByTypeAndObjID[key].rows.push_back(values);
    pElementsByID[id].rows.push_back(std::move(values));
    yieldPoint();
  }
  pElementRows->MoveFirst();
}

void StoredSourceRows::indexMembers() {
  const QStringList columns = pMemberRows->ColumnNames();
  for (pMemberRows->MoveFirst(); !pMemberRows->AtEnd(); pMemberRows->MoveNext()) {
    const MemberKey key{pMemberRows->Int64Column("elementID"), pMemberRows->Int64Column("type"),
                        textKey(pMemberRows->TextColumn("name"))};
    pMembersByName[key].rows.push_back(currentRow(*pMemberRows, columns));
    yieldPoint();
  }
  pMemberRows->MoveFirst();
}

RowSetRef StoredSourceRows::groupRowSet(Group* group, const QStringList& columns) {
  if (!group) return nullptr;
  if (!group->rowSet) group->rowSet = std::make_shared<RowSet>(pDatabase, columns, std::move(group->rows));
  group->rowSet->MoveFirst();
  return group->rowSet;
}

RowSetRef StoredSourceRows::ElementsWithTypeAndObjID(qint64 typeCode, qint64 objID) {
  if (!pElementRows) return nullptr;
  const auto it = pElementsByTypeAndObjID.find({typeCode, objID});
  return groupRowSet(it == pElementsByTypeAndObjID.end() ? nullptr : &*it, pElementRows->ColumnNames());
}

RowSetRef StoredSourceRows::ElementWithID(qint64 id) {
  if (!pElementRows) return nullptr;
  const auto it = pElementsByID.find(id);
  return groupRowSet(it == pElementsByID.end() ? nullptr : &*it, pElementRows->ColumnNames());
}

RowSetRef StoredSourceRows::MembersNamed(qint64 elementID, qint64 typeCode, const QString& name) {
  if (!pMemberRows) return nullptr;
  const auto it = pMembersByName.find({elementID, typeCode, textKey(name)});
  return groupRowSet(it == pMembersByName.end() ? nullptr : &*it, pMemberRows->ColumnNames());
}
