#pragma once

#include "projectreader/FileTypeGroup.h"

// Projects in the XML format. Declared and registered only: no dialog offers
// them and the reader does not read them.
namespace RBXMLFileTypes {

// nullptr until Initialize() has run.
std::shared_ptr<const FileType> RBXML();
std::shared_ptr<const FileType> XojoXmlProject();

// The group's records in build order; empty until Initialize() has run.
const FileTypeList& pAllFileTypes();

// Builds and registers the group's records (once, at start-up).
void Initialize();

}  // namespace RBXMLFileTypes
