#pragma once

#include <QString>

// Makes the folder at `path` with every missing folder above it, as
// `mkdir -p` does: each with the permissions the user's umask gives a new
// folder, or, for UserOnly, readable and writable by the user alone.
// True when the path is a folder afterwards, also when it was one before.
// False when a level cannot be made; `cause` then says why, from the
// system's error ("permission denied", "disk full", "read-only file system"),
// or names the file that stands where a folder must be.
enum class FolderAccess { AsTheUmaskGives, UserOnly };
bool MakeNewFolders(const QString& path, QString& cause, FolderAccess access = FolderAccess::AsTheUmaskGives);
