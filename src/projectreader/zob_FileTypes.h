#pragma once

#include "projectreader/FileTypeGroup.h"

// The application's own document type, the document database.
namespace zob_FileTypes {

// nullptr until Initialize() has run. Its text form, "Zobrin Database", is the
// filter of the database open and save dialogs.
std::shared_ptr<const FileType> Zobrin_Database();

// The group's records in build order; empty until Initialize() has run.
const FileTypeList& pAllFileTypes();

// Builds and registers the group's records (once, at start-up).
void Initialize();

}  // namespace zob_FileTypes
