#pragma once

#include "projectreader/FileTypeGroup.h"

#include <QString>

// Project manifests in the text format, the only projects the reader reads.
namespace RBVCPFileTypes {

// The open-dialog filter for project manifests: "Xojo Project;". A constant,
// available before Initialize(); the dialog needs the registration it makes.
QString All();

// nullptr until Initialize() has run.
std::shared_ptr<const FileType> XojoProject();

// The group's records in build order; empty until Initialize() has run.
const FileTypeList& pAllFileTypes();

// Builds and registers the group's records (once, at start-up).
void Initialize();

}  // namespace RBVCPFileTypes
