#include "database/StoredSourceRows.h"

#include "database/zobDatabaseException.h"
#include "model/rbSubElement.h"
#include "platform/KillableThread.h"
#include "platform/ParallelTasks.h"
#include "platform/TextCase.h"
#include "platform/ThreadBudget.h"
#include "platform/sqlite/SQLiteDatabase.h"
#include "platform/sqlite/SelectInSlices.h"

#include <exception>
#include <vector>

namespace {

// In id order once read: sorted here rather than by SQLite, which reads
// them through the index of a source's members and would sort whole rows.
const QString kMemberSelect = QStringLiteral(
    "SELECT subElements.*, elements.name as parentName, elements.namespace as parentNamespace FROM subElements "
    "LEFT JOIN elements ON subElements.elementID = elements.id WHERE subElements.sourceID=");

// A large source's member rows are read in slices, by ranges of element ids,
// at once: a slice pays for its connection and thread from some hundreds of
// elements.
constexpr qsizetype kElementsPerMemberSlice = 250;

// The member rows are grouped in parts side by side from some tens of
// thousands of rows.
constexpr int kMostGroupingThreads = 4;
constexpr qint64 kMembersPerGroupingThread = 10000;
constexpr qint64 kFewestMembersInParts = 20000;

}  // namespace

StoredSourceRows StoredSourceRows::ForSource(SQLiteDatabase& db, qint64 sourceID) {
  StoredSourceRows stored;
  const QString source = QString::number(sourceID);
  stored.pElementRows = Select(db, "SELECT * FROM elements WHERE sourceID=" + source + " ORDER BY id");
  stored.pMemberRows = SelectMembers(db, source, *stored.pElementRows);
  stored.pMemberRows->SortByInt64Column(QStringLiteral("id"));
  stored.GroupElements();
  stored.GroupMembers();
  return stored;
}

StoredSourceRows StoredSourceRows::ForElementMembers(SQLiteDatabase& db, qint64 sourceID, qint64 elementID) {
  StoredSourceRows stored;
  stored.pMemberRows = Select(db, kMemberSelect + QString::number(sourceID) +
                                      " AND subElements.elementID=" + QString::number(elementID));
  stored.pMemberRows->SortByInt64Column(QStringLiteral("id"));
  stored.GroupMembers();
  return stored;
}

// A select that fails is never read as "nothing stored": that would list
// stored items as added and store them a second time.
RowSetRef StoredSourceRows::Select(SQLiteDatabase& db, const QString& sql) {
  RowSetRef rows = db.SQLSelect(sql);
  if (!rows || db.Error()) throw zobDatabaseException(zobDatabaseException::CreationFailed, db.ErrorMessage());
  return rows;
}

RowSetRef StoredSourceRows::SelectMembers(SQLiteDatabase& db, const QString& source, RowSet& elementRows) {
  const QString all = kMemberSelect + source;
  const ThreadBudget::Share slices = SelectInSlices::SlicesFor(db, elementRows.RowCount(), kElementsPerMemberSlice);
  if (slices.Threads() < 2) return Select(db, all);
  // The element rows are in id order: each slice takes the members of as
  // many elements, and a slice of its own takes a NULL element id, so every
  // row falls in exactly one slice (SQLite orders a text or blob after every
  // number), the rows of a damaged file too.
  std::vector<qint64> elementIDs;
  elementIDs.reserve(static_cast<size_t>(elementRows.RowCount()));
  for (elementRows.MoveFirst(); !elementRows.AtEnd(); elementRows.MoveNext())
    elementIDs.push_back(elementRows.Int64Column("id"));
  elementRows.MoveFirst();
  QStringList selects;
  for (const SelectInSlices::Range& range : SelectInSlices::RangesOf(elementIDs, slices.Threads()))
    selects.append(all + SelectInSlices::ConditionsOn(QStringLiteral("subElements.elementID"), range));
  selects.append(all + " AND subElements.elementID IS NULL");
  const SelectInSlices::Read read = SelectInSlices::Run(db, selects);
  if (!read.rows) throw zobDatabaseException(zobDatabaseException::CreationFailed, read.error);
  return read.rows;
}

void StoredSourceRows::GroupElements() {
  RowSet& rows = *pElementRows;
  Groups& groups = *pGroups;
  groups.elementsByTypeAndObjID.Reserve(rows.RowCount());
  groups.elementsByID.Reserve(rows.RowCount());
  for (qsizetype row = 0; row < rows.RowCount(); ++row) {
    rows.MoveTo(row);
    groups.elementsByTypeAndObjID.Add({rows.Int64Column("type"), rows.Int64Column("objid")}, row);
    groups.elementsByID.Add(rows.Int64Column("id"), row);
    yieldPoint();
  }
  rows.MoveFirst();
  groups.elementsByTypeAndObjID.Finish(&rows);
  groups.elementsByID.Finish(&rows);
}

void StoredSourceRows::GroupMembers() {
  RowSet& rows = *pMemberRows;
  const qsizetype count = rows.RowCount();
  pTaken->assign(static_cast<size_t>(count), nullptr);
  std::vector<qint64> elementIDs;
  elementIDs.reserve(static_cast<size_t>(count));
  for (rows.MoveFirst(); !rows.AtEnd(); rows.MoveNext()) elementIDs.push_back(rows.Int64Column("elementid"));
  rows.MoveFirst();

  ThreadBudget::Share threads =
      ThreadBudget::Machine().Take({count, kMostGroupingThreads, kMembersPerGroupingThread, kFewestMembersInParts});
  const size_t parts = static_cast<size_t>(threads.Threads());
  pGroups->membersByName.resize(parts);
  if (parts == 1) {
    GroupMembersInPart(rows, elementIDs, 0);
  } else {
    std::vector<std::exception_ptr> failures(parts);
    RunTasksOnThreads(static_cast<qsizetype>(parts), threads.Threads(), [&](qsizetype part) {
      try {
        RowSet own(rows);  // a cursor of the part's own
        GroupMembersInPart(own, elementIDs, static_cast<size_t>(part));
      } catch (...) {
        failures[static_cast<size_t>(part)] = std::current_exception();
      }
    });
    // After a kill some parts were not made.
    if (KillableThread::StopRequestedHere()) yieldPoint();
    for (const std::exception_ptr& failure : failures)
      if (failure) std::rethrow_exception(failure);
  }
  // Every part's groups name the row set that the look-ups walk.
  for (RowGroups<MemberKey>& part : pGroups->membersByName) part.Finish(&rows);
}

void StoredSourceRows::GroupMembersInPart(RowSet& rows, const std::vector<qint64>& elementIDs, size_t part) {
  const size_t parts = pGroups->membersByName.size();
  RowGroups<MemberKey>& byName = pGroups->membersByName[part];
  byName.Reserve(static_cast<qsizetype>(elementIDs.size() / parts));
  for (qsizetype row = 0; row < rows.RowCount(); ++row) {
    const qint64 elementID = elementIDs[static_cast<size_t>(row)];
    if (static_cast<quint64>(elementID) % parts != part) continue;
    rows.MoveTo(row);
    byName.Add({elementID, rows.Int64Column("type"), textKey(rows.TextColumn("name"))}, row);
    yieldPoint();
  }
  rows.MoveFirst();
}

RowGroup StoredSourceRows::ElementsWithTypeAndObjID(qint64 typeCode, qint64 objID) const {
  return pGroups->elementsByTypeAndObjID.Find({typeCode, objID});
}

RowGroup StoredSourceRows::ElementWithID(qint64 id) const { return pGroups->elementsByID.Find(id); }

RowGroup StoredSourceRows::MembersNamed(qint64 elementID, qint64 typeCode, const QString& name) const {
  return pGroups->MembersOf(elementID).Find({elementID, typeCode, textKey(name)}).On(pMemberRows.get());
}

StoredSourceRows StoredSourceRows::Beside() const {
  StoredSourceRows reader;
  reader.pElementRows = pElementRows;
  reader.pMemberRows = std::make_shared<RowSet>(*pMemberRows);
  reader.pGroups = pGroups;
  reader.pTaken = pTaken;
  return reader;
}

QString StoredSourceRows::ParameterTypesOf(const RowSet& memberRow) {
  const QString parameters = memberRow.TextColumn("parameters");
  auto it = pParameterTypes.find(parameters);
  if (it == pParameterTypes.end())
    it = pParameterTypes.insert(parameters, rbSubElement::BuildParameterTypeList(parameters));
  return *it;
}

OverloadIdentity StoredSourceRows::IdentityOf(const RowSet& memberRow) {
  const qint64 typeCode = memberRow.Int64Column("type");
  if (!OverloadIdentity::IsOverloadableKind(typeCode))
    return OverloadIdentity::OfRow(typeCode, memberRow.TextColumn("name"), QString(), QString());
  const QString parameterTypes = ParameterTypesOf(memberRow);
  return OverloadIdentity::OfRow(typeCode, memberRow.TextColumn("name"), memberRow.TextColumn("parameters"),
                                 memberRow.TextColumn("valueType"), &parameterTypes);
}

bool StoredSourceRows::HasIdentityOf(const RowSet& memberRow, const rbSubElement& member,
                                     const OverloadIdentity& identity) {
  // The identity is made from the kind, the name, the parameter text and
  // the value type alone, and the kind and the name are the row's group's.
  if (memberRow.TextColumn("parameters") == member.GetParameters() &&
      memberRow.TextColumn("valueType") == member.GetValueType())
    return true;
  return IdentityOf(memberRow) == identity;
}
