#pragma once

#include "projectreader/ItemFile.h"

#include <QString>

// Whether the item files recorded at a source's last stored scan still
// stand as they were recorded. Reads the manifest and asks the file system
// for each recorded file once; touches no database.
namespace ItemFilesCheck {

// True when a recorded file has another modification time or size or is
// gone, when the manifest no longer names a recorded file, or when it names
// an item file a scan would read that is not recorded and exists now (one
// that was missing at the scan and still is changes nothing). Each recorded
// file is found by its manifest path from the manifest's folder, so a
// project folder moved as a whole still compares with what was recorded. A
// manifest that cannot be read counts as changed.
bool Changed(const QString& manifestPath, const ItemFiles& recorded);

}  // namespace ItemFilesCheck
