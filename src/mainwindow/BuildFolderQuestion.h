#pragma once

#include "platform/FileDialogs.h"

#include <QtGlobal>

class SQLiteDatabase;

// The folder question of a documentation set's build: titled with the set's
// name, saying what the build writes into the chosen folder (the set's
// top-level folder, or one folder per source) and starting in the folder the
// set was last built into, when that is kept and still there. A folder that
// is not there yet is an answer: the build makes it.
FileDialogs::FolderQuestion BuildFolderQuestion(SQLiteDatabase* db, qint64 docSetID, const QString& baseFolder);
