#pragma once

#include "platform/AppIdentity.h"

#include <QString>
#include <QStringList>

// The document database's file format: its tables and its version row. The
// CREATE TABLE texts belong to the format (the structure check compares
// them), so they are kept exactly as every existing file holds them.
namespace zobSchema {

// Version of the file format, written to a new file and the highest one
// this application opens.
constexpr qint64 kFileVersion = 1;

// The lowest application version that opens a file of this format.
inline constexpr const char* kMinAppVersion = "2.0a1";

// The CREATE TABLE text of zobVersion, then those of the other sixteen
// tables in the order of their creation.
QString VersionTableStatement();
QStringList OtherTableStatements();

// The INSERT of the one version row, with the numbers of the given version.
QString VersionRowStatement(const AppVersion& version);

}  // namespace zobSchema
