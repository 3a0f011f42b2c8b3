#pragma once

#include "projectreader/FileTypeGroup.h"

// HTML and plain text. Declared and registered only; no dialog offers them.
namespace GenericFileTypes {

// nullptr until Initialize() has run.
std::shared_ptr<const FileType> TextHtml();
std::shared_ptr<const FileType> Text();

// The group's records in build order; empty until Initialize() has run.
const FileTypeList& pAllFileTypes();

// Builds and registers the group's records (once, at start-up).
void Initialize();

}  // namespace GenericFileTypes
