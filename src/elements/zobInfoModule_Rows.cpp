// The row half of zobInfoModule: its pages as rows of
// "sourceInfoModuleDocs", and how they differ from the stored ones.

#include "elements/zobInfoModule.h"

#include "model/ItemRowSupport.h"
#include "model/ItemTypeCodes.h"
#include "model/rbNote.h"
#include "model/records/eChangeType.h"
#include "platform/CIDictionary.h"
#include "platform/KillableThread.h"
#include "platform/SharedExceptions.h"
#include "platform/sqlite/DatabaseRecord.h"
#include "platform/sqlite/SQLiteDatabase.h"

#include <QHash>
#include <vector>

using namespace ItemRowSupport;

namespace {

struct StoredPage {
  QString name;
  QString contents;
};

// Every stored page of the source, read once, in row order.
std::vector<StoredPage> storedPages(SQLiteDatabase& db, qint64 sourceID) {
  RowSetRef rows = db.SQLSelect("SELECT * FROM sourceInfoModuleDocs WHERE sourceID=" + QString::number(sourceID) +
                                " AND type=" + QString::number(MemberType::Note) + " ORDER BY id");
  if (!rows || db.Error()) throw DatabaseOperationFailedException(db.ErrorMessage());
  std::vector<StoredPage> pages;
  pages.reserve(static_cast<size_t>(rows->RowCount()));
  for (; !rows->AtEnd(); rows->MoveNext())
    pages.push_back({rows->TextColumn("name"), rows->TextColumn("contents")});
  return pages;
}

}  // namespace

bool zobInfoModule::AddToDB(SQLiteDatabase* db, qint64 sourceID) {
  if (sourceID < 1) return false;
  return falseOnRuntimeError([&] {
    for (const std::shared_ptr<rbNote>& page : pNotes) {
      if (db == nullptr) throw NilObjectException();
      DatabaseRecord record;
      record.Int64Column("sourceID", sourceID);
      record.IntegerColumn("type", MemberType::Note);
      record.TextColumn("name", page->GetName());
      record.TextColumn("contents", page->GetValue());
      if (!db->InsertRecord("sourceInfoModuleDocs", record) || db->Error()) return false;
      yieldPoint();
    }
    return true;
  });
}

InfoChangeList zobInfoModule::BuildChanges(SQLiteDatabase* db, qint64 sourceID) const {
  InfoChangeList changes;
  if (sourceID < 1 || db == nullptr) return changes;

  // A page finds its rows by exact name, so the stored pages are looked up by
  // name with regard to case.
  const std::vector<StoredPage> stored = storedPages(*db, sourceID);
  QHash<QString, std::vector<const StoredPage*>> storedByName;
  for (const StoredPage& page : stored) storedByName[page.name].push_back(&page);

  // Page names as first written, keyed without regard to case.
  CIDictionary<QString> seenNames;
  for (const std::shared_ptr<rbNote>& page : pNotes) {
    const QString name = page->GetName();
    const QString contents = page->GetValue();
    if (!seenNames.hasKey(name)) seenNames.insert(name, name);
    const auto found = storedByName.constFind(name);
    const qsizetype matches = found == storedByName.cend() ? 0 : static_cast<qsizetype>(found->size());
    if (matches == 0) {
      changes.append(std::make_shared<zob_DB_InfoChange>(eChangeType::Added, sourceID, MemberType::Note, name,
                                                         QString(), contents));
    } else if (matches == 1 && found->front()->contents != contents) {
      // Byte for byte: letter case, blanks and line ends all count.
      changes.append(std::make_shared<zob_DB_InfoChange>(eChangeType::Modified, sourceID, MemberType::Note, name,
                                                         found->front()->contents, contents));
    }
    // A name held by several stored rows gets no record; the rows stay until
    // the pages are next rewritten.
    yieldPoint();
  }

  for (const StoredPage& row : stored) {
    const QString* kept = seenNames.find(row.name);
    if (kept == nullptr || *kept != row.name)
      changes.append(std::make_shared<zob_DB_InfoChange>(eChangeType::Removed, sourceID, MemberType::Note, row.name,
                                                         row.contents, QString()));
    yieldPoint();
  }
  return changes;
}
