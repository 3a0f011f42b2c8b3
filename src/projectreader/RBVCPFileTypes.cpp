/*
 * Builds the single manifest file type and supplies the dialog filter that selects it.
 */
#include "projectreader/RBVCPFileTypes.h"

namespace {
std::shared_ptr<const FileType> gXojoProject;
FileTypeList gAllFileTypes;
}  // namespace

namespace RBVCPFileTypes {

// The name must equal the displayName registered below, apart from case, or NameFilters() drops
// it.
QString All() { return QStringLiteral("Xojo Project;"); }

std::shared_ptr<const FileType> XojoProject() { return gXojoProject; }
const FileTypeList& pAllFileTypes() { return gAllFileTypes; }

void Initialize() {
  gAllFileTypes.clear();
  gXojoProject =
      AddFileType(gAllFileTypes, {.displayName = QStringLiteral("Xojo Project"),
                                  .extensions = QStringLiteral("xojo_project;rbvcp")});
}

}  // namespace RBVCPFileTypes
