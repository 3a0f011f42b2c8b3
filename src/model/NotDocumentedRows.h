#pragma once

#include "model/NotDocumentedItem.h"
#include "model/records/zob_DB_InfoChange.h"

class SQLiteDatabase;

// The stored rows of a source's items that are not documented (see
// NotDocumentedItem for their form) and how a read project's list differs
// from them. Every function raises DatabaseOperationFailedException when a
// statement fails.
namespace NotDocumentedRows {

// The source's stored items in row order; none for no database or a
// source id below 1.
NotDocumentedItems Load(SQLiteDatabase* db, qint64 sourceID);

// Inserts one row per item; deletes nothing.
void Insert(SQLiteDatabase* db, qint64 sourceID, const NotDocumentedItems& items);

// The items new to the stored list (added), the stored ones the list no
// longer holds (removed) and those whose kind, reason or spelling changed
// (modified). Names pair without regard to case; an item named twice pairs
// with the stored rows of that name in order.
InfoChangeList BuildChanges(SQLiteDatabase* db, qint64 sourceID, const NotDocumentedItems& items);

}  // namespace NotDocumentedRows
