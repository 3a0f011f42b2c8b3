#pragma once

#include <QString>

// Why a file operation failed, in the few words a message ends with after a
// colon: "permission denied", "disk full", "read-only file system", ... from
// the system's error number. Lower case, no full stop.
QString SystemCause(int errorNumber);

// Whether the folder takes new entries (access() for writing and entering);
// when not, `cause` says why.
bool FolderTakesEntries(const QString& folder, QString& cause);
