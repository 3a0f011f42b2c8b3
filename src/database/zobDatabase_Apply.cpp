// Writing an accepted change list, inside the transaction of the caller, who
// commits on True and rolls back on False.

#include "database/zobDatabase.h"

#include "model/ItemTypeCodes.h"
#include "model/rbConstant.h"
#include "model/rbSubElement.h"
#include "model/records/eChangeType.h"
#include "model/records/zob_DB_ElementChange.h"
#include "model/records/zob_DB_SourceChanges.h"
#include "model/records/zob_DB_SubElementChange.h"
#include "platform/KillableThread.h"
#include "projectreader/xojoProject_Core.h"

#include <algorithm>

using kova_XojoProjectProcessing::xojoProject_Core;

namespace {

// Added elements stored together: as many as one multi-row insert takes,
// and their members after them, far fewer statements than one element at a
// time, while what waits in memory stays small.
constexpr size_t kElementsInsertedTogether = 32;
// The rows of one full multi-row insert.
constexpr size_t kMembersInsertedTogether = 32;

}  // namespace

bool zobDatabase::ProcessChanges(qint64 sourceID, const xojoProject_Core* project, const zob_DB_SourceChanges* changes) {
  if (project == nullptr || changes == nullptr || sourceID < 1) return true;

  // An error raised on the way (the pages that cannot be rewritten, an item
  // that cannot write itself) is a failed write like any other: the caller
  // must roll back rather than leave its transaction open.
  try {
    if (!EnsureChangeIndexes()) return false;
    if (changes->CountInfoChanges() > 0) project->UpdateSourceInfoModuleDocs(this, sourceID);

    // A failure does not stop the walk; only the result tells.
    bool failed = false;
    // Added elements that follow one another are inserted together, before
    // the next change of another kind.
    std::vector<zob_DB_ElementChange*> added;
    const auto insertAdded = [&] {
      if (!InsertElements(sourceID, added)) failed = true;
      added.clear();
    };
    for (qint64 index1 = 1; index1 <= changes->CountChanges(); ++index1) {
      const ElementChangeRef change = changes->GetChange(index1);
      if (change && change->HasChanges()) {
        if (change->GetChangeType() != eChangeType::Added) insertAdded();
        switch (change->GetChangeType()) {
          case eChangeType::Added:
            added.push_back(change.get());
            if (added.size() == kElementsInsertedTogether) insertAdded();
            break;
          case eChangeType::Removed:
            if (!DeleteElement(sourceID, change->GetDBID())) failed = true;
            break;
          case eChangeType::Modified:
            if (change->HasTopLevelModifications() && !ProcessElementModification(change.get())) failed = true;
            if (!ProcessSubElementChanges(sourceID, {change.get()})) failed = true;
            break;
          default:
            break;
        }
      }
      yieldPoint();
    }
    insertAdded();
    return !failed;
  } catch (const RuntimeException&) {
    return false;
  }
}

bool zobDatabase::ProcessElementModification(zob_DB_ElementChange* change) {
  const qint64 elementID = change->GetDBID();
  if (elementID < 1) return false;
  // The id is bound, so the select is compiled once for every element rewritten.
  RowSetRef row = SelectWith(QStringLiteral("SELECT * FROM elements WHERE id=?"), {QVariant(elementID)});
  if (!row || row->RowCount() != 1) return false;
  row->Edit(QStringLiteral("elements"));
  if (Error()) return false;
  if (!change->UpdateDBRecord(this, row.get())) return false;
  return row->Update() && !Error();
}

bool zobDatabase::InsertElements(qint64 sourceID, const std::vector<zob_DB_ElementChange*>& changes) {
  if (changes.empty()) return true;
  bool failed = false;
  // The element rows of one table at a time, in the order of the changes, so
  // each takes the id its own insert would have given it; then their members
  // under those ids. Members are in tables of their own: putting them after
  // the elements changes none of their ids.
  QString table;
  std::vector<zob_DB_ElementChange*> inserting;
  std::vector<DatabaseRecord> records;
  std::vector<qint64> ids;
  const auto insert = [&] {
    if (records.empty()) return;
    // The columns of one element kind and not another (superclass,
    // interfaces) have no default: kinds mixed in a statement are stored as
    // each kind alone is.
    if (!InsertRecords(table, records, ids, true) || Error()) failed = true;
    for (size_t i = 0; i < ids.size(); ++i) inserting[i]->SetDBID(ids[i]);
    inserting.resize(ids.size());
    if (!ProcessSubElementChanges(sourceID, inserting)) failed = true;
    inserting.clear();
    records.clear();
  };
  inserting.reserve(changes.size());
  records.reserve(changes.size());
  for (zob_DB_ElementChange* change : changes) {
    DatabaseRecord record;
    QString elementTable;
    if (!change->MakeInsertRecord(sourceID, elementTable, record)) {
      // Stored its own way, as it alone would be.
      insert();
      if (!change->AddToDB(this, sourceID) || !ProcessSubElementChanges(sourceID, {change})) failed = true;
      continue;
    }
    if (elementTable != table) {
      insert();
      table = elementTable;
    }
    inserting.push_back(change);
    records.push_back(std::move(record));
  }
  insert();
  return !failed;
}

bool zobDatabase::ProcessSubElementChanges(qint64 sourceID, const std::vector<zob_DB_ElementChange*>& changes) {
  if (sourceID < 1) return true;
  bool failed = false;
  // Added members that follow one another, of one element or the next, are
  // inserted together, before the next change of another type.
  std::vector<zob_DB_SubElementChange*> added;
  const auto insertAdded = [&] {
    if (!InsertSubElements(sourceID, added)) failed = true;
    added.clear();
  };
  for (zob_DB_ElementChange* change : changes) {
    if (change == nullptr) continue;
    for (qint64 index1 = 1; index1 <= change->CountSubElementChanges(); ++index1) {
      const SubElementChangeRef memberChange = change->GetSubElementChange(index1);
      if (memberChange && memberChange->GetChangeType() != eChangeType::Added) insertAdded();
      if (memberChange) {
        switch (memberChange->GetChangeType()) {
          case eChangeType::Added:
            added.push_back(memberChange.get());
            break;
          case eChangeType::Modified:
            if (!UpdateSubElementRow(sourceID, *memberChange)) failed = true;
            break;
          case eChangeType::Removed: {
            // Under the element row the member's own row names: the project
            // element it was listed under need not be that row (or stored at all).
            const auto removed = memberChange->GetSubElement();
            const qint64 elementID = removed ? removed->GetParentElementDBID() : 0;
            if (!DeleteSubElement(sourceID, elementID, memberChange->GetDBID())) failed = true;
            break;
          }
          default:
            break;
        }
      }
      yieldPoint();
    }
  }
  insertAdded();
  return !failed;
}

bool zobDatabase::InsertSubElements(qint64 sourceID, const std::vector<zob_DB_SubElementChange*>& changes) {
  if (changes.empty()) return true;
  bool failed = false;
  // The rows of one table at a time, in the order of the changes, so each
  // member takes the id its own insert would have given it.
  QString table;
  std::vector<rbSubElementRef> members;
  std::vector<DatabaseRecord> records;
  std::vector<qint64> ids;
  const auto insert = [&] {
    if (records.empty()) return;
    // The columns of one member kind and not another (sharedNote, dynamic,
    // alias, lib, soft) have no default: kinds mixed in a statement are
    // stored as each kind alone is.
    if (!InsertRecords(table, records, ids, true) || Error()) failed = true;
    for (size_t i = 0; i < ids.size(); ++i) members[i]->SetDBID(ids[i]);
    // The instance rows name their member's id: they go in after, in the
    // members' order, together.
    records.clear();
    for (size_t i = 0; i < ids.size(); ++i) members[i]->AppendInstanceRecords(sourceID, records);
    if (!InsertRecords(QStringLiteral("constantInstances"), records, ids) || Error()) failed = true;
    members.clear();
    records.clear();
  };
  members.reserve(std::min(changes.size(), kMembersInsertedTogether));
  records.reserve(std::min(changes.size(), kMembersInsertedTogether));
  for (zob_DB_SubElementChange* change : changes) {
    const rbSubElementRef member = change->GetSubElement();
    DatabaseRecord record;
    if (!member || !member->MakeInsertRecord(sourceID, change->GetParentElementDBID(), record)) {
      failed = true;
      continue;
    }
    const QString memberTable = member->GetDBTableName();
    if (memberTable != table) {
      insert();
      table = memberTable;
    }
    members.push_back(member);
    records.push_back(std::move(record));
    // A full statement's rows go in at once: the rows waiting stay few
    // however many members the elements stored together bring.
    if (records.size() == kMembersInsertedTogether) insert();
  }
  insert();
  return !failed;
}

bool zobDatabase::UpdateSubElementRow(qint64 sourceID, zob_DB_SubElementChange& change) {
  const qint64 memberID = change.GetDBID();
  if (memberID < 1) return false;
  // The id is bound, so the select is compiled once for every member rewritten.
  RowSetRef row = SelectWith(QStringLiteral("SELECT * FROM subelements WHERE id=?"), {QVariant(memberID)});
  if (!row || row->RowCount() != 1) return false;
  row->Edit(QStringLiteral("subelements"));
  if (Error()) return false;
  // A constant also replaces its instance rows, for which it needs the source.
  const auto constant = change.GetSubElementTypeID() == MemberType::Constant
                            ? std::dynamic_pointer_cast<rbConstant>(change.GetSubElement())
                            : nullptr;
  const bool written = constant ? constant->UpdateDBRecord(this, sourceID, row.get()) : change.UpdateDBRecord(this, row.get());
  if (!written) return false;
  return row->Update() && !Error();
}
