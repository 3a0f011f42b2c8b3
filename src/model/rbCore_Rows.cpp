// The row half of rbCore: the columns every documented item stores, read
// back, rewrites and compares.

#include "model/rbCore.h"

#include "model/AttributeMarker.h"
#include "model/ItemRowSupport.h"
#include "platform/RecentTexts.h"
#include "platform/sqlite/DatabaseRecord.h"
#include "platform/sqlite/SQLiteDatabase.h"

using namespace ItemRowSupport;

void rbCore::LoadFromRow(SQLiteDatabase*, RowSet* rows) {
  if (rows == nullptr || rows->AtEnd()) throw zobItemConstructionException();
  asConstructionStep([&] {
    pDBID = rows->Int64Column("id");
    pName = rows->TextColumn("name");
    pEncoding = rows->Int64Column("encoding");
    // A handful of scopes for every item of a build.
    thread_local RecentTexts scopes;
    pScope = scopes.Shared(rows->TextColumn("scope"));
    AttributeMarker::Split(rows->TextColumn("note"), &pNote, &pAttributes);
    ExtractNoteSections();
  });
}

bool rbCore::AddToDB(SQLiteDatabase* db, qint64 sourceID) {
  if (sourceID < 1) return false;
  return falseOnRuntimeError([&] {
    const QString table = GetDBTableName();
    if (table.isEmpty()) return false;
    if (db == nullptr) throw NilObjectException();
    DatabaseRecord record;
    FillInsertRecord(sourceID, record);
    if (!db->InsertRecord(table, record) || db->Error()) return false;
    // The item may already sit in a member list, which keys on its row id.
    SetDBID(db->LastRowID());
    return true;
  });
}

void rbCore::FillInsertRecord(qint64 sourceID, DatabaseRecord& record) {
  record.Int64Column("sourceID", sourceID);
  PopulateDatabaseRecord(record);
}

void rbCore::PopulateDatabaseRecord(DatabaseRecord& record) {
  record.IntegerColumn("encoding", pEncoding);
  record.TextColumn("scope", pScope);
  record.TextColumn("name", pName);
  record.IntegerColumn("type", GetTypeID());
  record.TextColumn("note", AttributeMarker::Stored(pNote, pAttributes));
}

bool rbCore::UpdateDBRecord(SQLiteDatabase* db, RowSet* row) {
  if (db == nullptr || row == nullptr) return false;
  return falseOnRuntimeError([&] {
    row->SetInt64Column("encoding", pEncoding);
    row->SetTextColumn("name", pName);
    row->SetTextColumn("scope", pScope);
    row->SetTextColumn("note", AttributeMarker::Stored(pNote, pAttributes));
    return true;
  });
}

void rbCore::GatherTopLevelModificationsFromDBRecord(RowSet* row, zob_DB_Change* change) {
  silentlyOnRuntimeError([&] {
    compareText(row, change, "name", pName);
    compareInteger(row, change, "encoding", pEncoding);
    compareText(row, change, "scope", pScope);
    // The stored text is made only to be shown for a difference.
    const QString note = row->TextColumn("note");
    if (!AttributeMarker::IsStored(note, pNote, pAttributes))
      change->CompareAndAddModification(QStringLiteral("note"), note, AttributeMarker::Stored(pNote, pAttributes));
  });
}
