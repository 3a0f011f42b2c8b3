#pragma once

#include <QString>
#include <QtGlobal>

class SQLiteDatabase;
class zobDocSetOptions;

// Replaces the stored options of the documentation set by these in one
// transaction, marking the set for a rebuild in it when asked: options the
// set is not marked for are never stored. False with the failed step's code.
bool SaveDocSetOptions(SQLiteDatabase& db, qint64 docSetID, const zobDocSetOptions& options, bool markNeedsExport,
                       QString& code);
