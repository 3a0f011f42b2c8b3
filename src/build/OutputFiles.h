#pragma once

#include "platform/FileLocation.h"

#include <QString>

// Writing the build's files: each is written once, whole, as the UTF-8 bytes
// of its text, without a byte-order mark and without line ends changed.
namespace OutputFiles {

// Creates (or empties) the file of that name in the folder and writes the
// text; the file. Raises IOException when it cannot be opened or written.
FileLocation WriteNewTextFile(const FileLocation& folder, const QString& name, const QString& text);
// The same with the text already in UTF-8.
FileLocation WriteNewUtf8File(const FileLocation& folder, const QString& name, const QByteArray& bytes);

// For tests: while set, a write of a file of this name fails as a full disk
// would. Empty (the default) turns it off.
void FailWritesNamedForTesting(const QString& name);

}  // namespace OutputFiles
