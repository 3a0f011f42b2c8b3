#pragma once

#include <QtGlobal>

class zobDatabase;

// A rescan of one source without a window: the change-list thread's work,
// then its changes stored as the review's "Update" stores them
// (RescanStore::Save, with the scan details and the sets' flags). What the
// review would show and let the user continue past (files that did not load,
// skipped external items, duplicates) is written to standard error and does
// not stop it.
namespace SourceRescan {

// False, reported, when the source's project cannot be found or read, or
// the store failed; the database is then as it was before.
bool Rescan(zobDatabase& db, qint64 sourceID);

}  // namespace SourceRescan
