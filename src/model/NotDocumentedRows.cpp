/*
 * Stores a source's undocumented items as rows of sourceInfoModuleDocs and works out how a new
 * list differs from the stored one. BuildChanges reads the stored rows through Load, so it has to
 * run before Insert adds the new list, or the items would be compared with themselves. Insert
 * removes no earlier rows. Without a database, or with a source id below 1, all three do nothing
 * and return empty results.
 */
#include "model/NotDocumentedRows.h"

#include "model/records/eChangeType.h"
#include "platform/KillableThread.h"
#include "platform/SharedExceptions.h"
#include "platform/TextCase.h"
#include "platform/sqlite/DatabaseRecord.h"
#include "platform/sqlite/SQLiteDatabase.h"

#include <QHash>
#include <deque>
#include <vector>

namespace NotDocumentedRows {

namespace {

const QString kType = QString::number(NotDocumentedItem::kRowType);

}  // namespace

NotDocumentedItems Load(SQLiteDatabase* db, qint64 sourceID) {
  NotDocumentedItems items;
  if (db == nullptr || sourceID < 1) return items;
  RowSetRef rows = db->SQLSelect("SELECT name, contents FROM sourceInfoModuleDocs WHERE sourceID=" +
                                 QString::number(sourceID) + " AND type=" + kType + " ORDER BY id");
  if (!rows || db->Error()) throw DatabaseOperationFailedException(db->ErrorMessage());
  for (; !rows->AtEnd(); rows->MoveNext()) {
    items.append(NotDocumentedItem::FromRow(rows->TextColumn("name"), rows->TextColumn("contents")));
    yieldPoint();
  }
  return items;
}

void Insert(SQLiteDatabase* db, qint64 sourceID, const NotDocumentedItems& items) {
  if (db == nullptr || sourceID < 1) return;
  for (const NotDocumentedItem& item : items) {
    DatabaseRecord record;
    record.Int64Column("sourceID", sourceID);
    record.Int64Column("type", NotDocumentedItem::kRowType);
    record.TextColumn("name", item.Name());
    record.TextColumn("contents", item.StoredContents());
    // No transaction is opened here: after a failure the rows already inserted stay, unless the
    // caller rolls them back.
    if (!db->InsertRecord("sourceInfoModuleDocs", record) || db->Error())
      throw DatabaseOperationFailedException(db->ErrorMessage());
    yieldPoint();
  }
}

InfoChangeList BuildChanges(SQLiteDatabase* db, qint64 sourceID, const NotDocumentedItems& items) {
  InfoChangeList changes;
  if (db == nullptr || sourceID < 1) return changes;
  const NotDocumentedItems stored = Load(db, sourceID);
  // Each name keeps a queue of row positions, so rows of the same name pair off one to one in id
  // order: two stored and one new leave the second stored row as removed.
  QHash<QString, std::deque<qsizetype>> storedByName;
  for (qsizetype i = 0; i < stored.size(); ++i) storedByName[textKey(stored[i].Name())].push_back(i);
  std::vector<bool> paired(static_cast<size_t>(stored.size()), false);

  const auto change = [&](qint64 type, const QString& name, const QString& old, const QString& now) {
    changes.append(std::make_shared<zob_DB_InfoChange>(type, sourceID, NotDocumentedItem::kRowType, name, old, now));
  };
  for (const NotDocumentedItem& item : items) {
    // A name not stored gets an empty queue here, which reads as added.
    std::deque<qsizetype>& same = storedByName[textKey(item.Name())];
    if (same.empty()) {
      change(eChangeType::Added, item.Name(), QString(), item.StoredContents());
    } else {
      const NotDocumentedItem& row = stored[same.front()];
      paired[static_cast<size_t>(same.front())] = true;
      same.pop_front();
      // Equality includes the exact name, so a differently spelled name with the same key counts
      // as modified even when the contents agree.
      if (!(row == item)) change(eChangeType::Modified, item.Name(), row.StoredContents(), item.StoredContents());
    }
    yieldPoint();
  }
  for (qsizetype i = 0; i < stored.size(); ++i)
    if (!paired[static_cast<size_t>(i)]) change(eChangeType::Removed, stored[i].Name(), stored[i].StoredContents(), QString());
  return changes;
}

}  // namespace NotDocumentedRows
