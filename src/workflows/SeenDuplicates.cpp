/*
 * Lists the duplicate members of a scan's changes and marks those whose item file is the same as
 * in the stored scan. Rows loads the stored files once, compares each change's file with them, and
 * lets the change write its rows through a RowSink carrying the verdict. The mark therefore
 * belongs to the file: the rows of one change share it.
 */
#include "workflows/SeenDuplicates.h"

#include "database/SourceSubFiles.h"
#include "model/records/DuplicateDescriptionSink.h"
#include "model/records/zob_DB_SourceChanges.h"
#include "platform/RuntimeException.h"
#include "projectreader/xojoProject_Core.h"
#include "workflows/RescanAndStore.h"

#include <QHash>

namespace SeenDuplicates {

namespace {

class RowSink : public DuplicateDescriptionSink {
 public:
  RowSink(QList<Row>& rows, bool seenBefore) : pRows(rows), pSeenBefore(seenBefore) {}
  void AddRow(const QString& type, const QString& fullName) override { pRows.append({type, fullName, pSeenBefore}); }

 private:
  // A reference to the caller's list, which must outlive the sink.
  QList<Row>& pRows;
  bool pSeenBefore;
};

// The stored scan's files by name.
QHash<QString, ItemFile> StoredFiles(SQLiteDatabase* db, qint64 sourceID) {
  QHash<QString, ItemFile> byName;
  try {
    // Keyed by name, so of two records with the same name the later one counts.
    for (const ItemFile& file : SourceSubFiles::Load(db, sourceID)) byName.insert(file.name, file);
  } catch (const RuntimeException&) {
    // Unreadable: nothing counts as met before.
    byName.clear();
  }
  return byName;
}

bool Unchanged(const ItemFile* now, const QHash<QString, ItemFile>& stored) {
  // An element without an item file, or a file without a recorded time, cannot be shown to be
  // unchanged.
  if (!now || now->modification.isEmpty()) return false;
  const auto it = stored.constFind(now->name);
  return it != stored.constEnd() && it->modification == now->modification && it->size == now->size;
}

}  // namespace

QList<Row> Rows(SQLiteDatabase* db, const ScannedSource& scan) {
  QList<Row> rows;
  if (!scan.changes || !scan.changes->FoundDuplicateSubElements()) return rows;
  const QHash<QString, ItemFile> stored = db && scan.project ? StoredFiles(db, scan.sourceID) : QHash<QString, ItemFile>();
  // Changes are numbered from 1: with three changes the loop reads 1, 2 and 3.
  for (qint64 i = 1; i <= scan.changes->CountChanges(); ++i) {
    const ElementChangeRef change = scan.changes->GetChange(i);
    if (!change || !change->FoundDuplicateSubElements()) continue;
    // A non-empty `stored` implies that the scan has a project, since the files are loaded only
    // then; this test guards the dereference after it.
    const bool seen = !stored.isEmpty() && Unchanged(scan.project->ItemFileOf(change->GetElementObjID()), stored);
    RowSink sink(rows, seen);
    change->AddDuplicateSubElementDescriptionsToListBox(sink);
  }
  return rows;
}

}  // namespace SeenDuplicates
