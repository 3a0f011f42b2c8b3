#include "database/StoredSourceRows.h"

#include "database/sqlite/SQLiteDatabase.h"
#include "database/zobDatabaseException.h"
#include "model/rbSubElement.h"
#include "platform/KillableThread.h"
#include "platform/TextCase.h"

namespace {

const QString kMemberSelect = QStringLiteral(
    "SELECT subElements.*, elements.name as parentName, elements.namespace as parentNamespace FROM subElements "
    "LEFT JOIN elements ON subElements.elementID = elements.id WHERE subElements.sourceID=");

}  // namespace

StoredSourceRows StoredSourceRows::ForSource(SQLiteDatabase& db, qint64 sourceID) {
  StoredSourceRows stored;
  const QString source = QString::number(sourceID);
  stored.pElementRows = select(db, "SELECT * FROM elements WHERE sourceID=" + source + " ORDER BY id");
  stored.pMemberRows = select(db, kMemberSelect + source + " ORDER BY subElements.id");
  stored.groupElements(db);
  stored.groupMembers(db);
  return stored;
}

StoredSourceRows StoredSourceRows::ForElementMembers(SQLiteDatabase& db, qint64 sourceID, qint64 elementID) {
  StoredSourceRows stored;
  stored.pMemberRows = select(db, kMemberSelect + QString::number(sourceID) +
                                      " AND subElements.elementID=" + QString::number(elementID) +
                                      " ORDER BY subElements.id");
  stored.groupMembers(db);
  return stored;
}

// A select that fails is never read as "nothing stored": that would list
// stored items as added and store them a second time.
RowSetRef StoredSourceRows::select(SQLiteDatabase& db, const QString& sql) {
  RowSetRef rows = db.SQLSelect(sql);
  if (!rows || db.Error()) throw zobDatabaseException(zobDatabaseException::CreationFailed);
  return rows;
}

void StoredSourceRows::groupElements(SQLiteDatabase& db) {
  const QStringList columns = pElementRows->ColumnNames();
  for (pElementRows->MoveFirst(); !pElementRows->AtEnd(); pElementRows->MoveNext()) {
    std::vector<QVariant> values = pElementRows->CurrentRowValues();
    pElementsByTypeAndObjID.Add({pElementRows->Int64Column("type"), pElementRows->Int64Column("objid")}, values);
    pElementsByID.Add(pElementRows->Int64Column("id"), std::move(values));
    yieldPoint();
  }
  pElementRows->MoveFirst();
  pElementsByTypeAndObjID.Finish(&db, columns);
  pElementsByID.Finish(&db, columns);
}

void StoredSourceRows::groupMembers(SQLiteDatabase& db) {
  const QStringList columns = pMemberRows->ColumnNames();
  for (pMemberRows->MoveFirst(); !pMemberRows->AtEnd(); pMemberRows->MoveNext()) {
    const MemberKey key{pMemberRows->Int64Column("elementid"), pMemberRows->Int64Column("type"),
                        textKey(pMemberRows->TextColumn("name"))};
    pMembersByName.Add(key, pMemberRows->CurrentRowValues());
    yieldPoint();
  }
  pMemberRows->MoveFirst();
  pMembersByName.Finish(&db, columns);
}

RowGroup StoredSourceRows::ElementsWithTypeAndObjID(qint64 typeCode, qint64 objID) const {
  return pElementsByTypeAndObjID.Find({typeCode, objID});
}

RowGroup StoredSourceRows::ElementWithID(qint64 id) const { return pElementsByID.Find(id); }

RowGroup StoredSourceRows::MembersNamed(qint64 elementID, qint64 typeCode, const QString& name) const {
  return pMembersByName.Find({elementID, typeCode, textKey(name)});
}

QString StoredSourceRows::ParameterTypesOf(const RowSet& memberRow) {
  const qint64 id = memberRow.Int64Column("id");
  auto it = pParameterTypes.find(id);
  if (it == pParameterTypes.end())
    it = pParameterTypes.insert(id, rbSubElement::BuildParameterTypeList(memberRow.TextColumn("parameters")));
  return *it;
}
