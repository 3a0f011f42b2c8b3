// The row half of rbElementCore: an element's place in the project as
// stored, the member rows of an element, and the element as a documentation
// set takes it. The factory that builds an element kind from its rows is in
// elements/ElementKinds.cpp.

#include "model/rbElementCore.h"

#include "model/ConstantInstanceCache.h"
#include "model/ItemRowSupport.h"
#include "model/records/eChangeType.h"
#include "model/records/zob_DB_ElementChange.h"
#include "platform/KillableThread.h"
#include "platform/sqlite/DatabaseRecord.h"
#include "platform/sqlite/SQLiteDatabase.h"

#include <optional>

using namespace ItemRowSupport;

namespace {

QString joinedIDs(const QStringList& ids) {
  QStringList numbers;
  for (const qint64 id : rbElementCore::MemberIDNumbers(ids)) numbers.append(QString::number(id));
  return numbers.join(u',');
}

}  // namespace

QList<qint64> rbElementCore::MemberIDNumbers(const QStringList& ids) {
  QList<qint64> numbers;
  numbers.reserve(ids.size());
  for (const QString& text : ids) {
    bool ok = false;
    const qint64 id = text.trimmed().toLongLong(&ok);
    if (ok) numbers.append(id);
  }
  return numbers;
}

void rbElementCore::LoadFromRows(SQLiteDatabase* db, RowSet* elementRows, RowSet* memberRows) {
  if (elementRows == nullptr || elementRows->AtEnd()) throw zobItemConstructionException();
  asConstructionStep([&] {
    rbCore::LoadFromRow(db, elementRows);
    pObjID = elementRows->Int64Column("objID");
    pObjContainerID = elementRows->Int64Column("objContainerID");
    pNamespace = elementRows->TextColumn("namespace");
    // One query for the instances of all the element's constants.
    std::optional<ConstantInstanceCache> instances;
    if (memberRows != nullptr && db != nullptr && !ConstantInstanceCache::ActiveFor(db)) instances.emplace(db);
    // Unsorted: the members keep the order of their rows.
    AddSubElements(db, memberRows, false);
  });
}

void rbElementCore::AddSubElements(SQLiteDatabase* db, RowSet* memberRows, bool sorted) {
  if (memberRows == nullptr) return;
  while (!memberRows->AtEnd()) {
    AddSubElement(memberRows->Int64Column("type"), db, memberRows, sorted);
    memberRows->MoveNext();
    yieldPoint();
  }
}

// A folder keeps no members: its member rows are read and dropped.
void rbElementCore::AddSubElement(qint64, SQLiteDatabase*, RowSet*, bool) {}

void rbElementCore::LoadForDocSet(SQLiteDatabase* db, qint64 docSetID, qint64 sourceID, qint64 elementID,
                                  const QStringList& memberIDs) {
  pDocSetID = docSetID;
  const QString ids = joinedIDs(memberIDs);
  if (db == nullptr) return;
  RowSetRef elementRows = db->SQLSelect("SELECT * FROM elements WHERE id=" + QString::number(elementID) +
                                        " AND sourceID=" + QString::number(sourceID));
  if (!elementRows || elementRows->AtEnd()) return;
  RowSetRef memberRows;
  if (!ids.isEmpty()) {
    // Overloads share a name; the row id keeps their order fixed.
    memberRows = db->SQLSelect(
        "SELECT subElements.*, elements.name as parentName, elements.namespace as parentNamespace"
        " FROM subElements LEFT JOIN elements ON subElements.elementID = elements.id WHERE "
        " subElements.id IN (" + ids + ") "
        // The unary plus keeps SQLite from walking the source's members by
        // the (sourceID, elementID) index instead of fetching the listed
        // rows, which made loading a large set quadratic.
        " AND +subElements.sourceID=" + QString::number(sourceID) +
        " ORDER BY subelements.name collate nocase ASC, subelements.id ASC");
  }
  LoadFromRows(db, elementRows.get(), memberRows.get());
}

void rbElementCore::LoadForDocSetFromRows(SQLiteDatabase* db, qint64 docSetID, RowSet* elementRow,
                                          RowSet* memberRows) {
  pDocSetID = docSetID;
  if (db == nullptr || elementRow == nullptr || elementRow->AtEnd()) return;
  LoadFromRows(db, elementRow, memberRows);
}

bool rbElementCore::MakeInsertRecord(qint64 sourceID, DatabaseRecord& record) {
  if (sourceID < 1) return false;
  return falseOnRuntimeError([&] {
    if (GetDBTableName().isEmpty()) return false;
    FillInsertRecord(sourceID, record);
    return true;
  });
}

void rbElementCore::PopulateDatabaseRecord(DatabaseRecord& record) {
  rbCore::PopulateDatabaseRecord(record);
  record.Int64Column("objID", pObjID);
  record.Int64Column("objContainerID", pObjContainerID);
  record.TextColumn("namespace", pNamespace);
}

bool rbElementCore::UpdateDBRecord(SQLiteDatabase* db, RowSet* row) {
  if (!rbCore::UpdateDBRecord(db, row)) return false;
  return falseOnRuntimeError([&] {
    row->SetInt64Column("objContainerID", pObjContainerID);
    row->SetTextColumn("namespace", pNamespace);
    return true;
  });
}

void rbElementCore::GatherTopLevelModificationsFromDBRecord(RowSet* row, zob_DB_Change* change) {
  rbCore::GatherTopLevelModificationsFromDBRecord(row, change);
  silentlyOnRuntimeError([&] {
    compareInteger(row, change, "objID", pObjID);
    compareInteger(row, change, "objContainerID", pObjContainerID);
    compareText(row, change, "namespace", pNamespace);
  });
}

std::shared_ptr<zob_DB_ElementChange> rbElementCore::GetChangesFromDBRecord(SQLiteDatabase* db, RowSet* row) {
  if (db == nullptr || row == nullptr) return nullptr;
  auto change = std::make_shared<zob_DB_ElementChange>(
      eChangeType::Modified, std::static_pointer_cast<rbElementCore>(shared_from_this()));
  GatherTopLevelModificationsFromDBRecord(row, change.get());
  return change;
}
