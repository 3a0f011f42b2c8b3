#pragma once

#include <QString>

// Why a file operation failed, in the few words a message ends with after a
// colon: "permission denied", "disk full", "read-only file system", ... from
// the system's error number. Lower case, no full stop. Safe on any thread.
QString SystemCause(int errorNumber);

// Whether the folder takes new entries (access() for writing and entering);
// when not, `cause` says why.
bool FolderTakesEntries(const QString& folder, QString& cause);

// Why no new file can be made at `path`, as far as the system tells of the
// way to it: a folder in its place, its folder missing or not a folder, a
// folder that takes no entries (permission, a read-only file system), a
// file system without room left. Empty when none of these holds.
QString WhyNoNewFile(const QString& path);
