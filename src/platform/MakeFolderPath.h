#pragma once

#include <QString>

// Makes the folder at `path` with every missing folder above it, the way a
// program makes its own data and settings folders on a new account: each
// level it creates is private to the user (rwx------); a folder that is
// already there keeps its permissions. True when the path is a folder
// afterwards, also when it was one before; false when a level cannot be made
// (a file stands in its place, or its parent refuses new entries).
bool MakeFolderPath(const QString& path);
