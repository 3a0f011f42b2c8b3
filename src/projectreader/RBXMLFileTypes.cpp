/*
 * Builds two XML project types into file-level variables; the accessors return null pointers and
 * an empty list until Initialize() fills them.
 */
#include "projectreader/RBXMLFileTypes.h"

namespace {
std::shared_ptr<const FileType> gRBXML;
std::shared_ptr<const FileType> gXojoXmlProject;
FileTypeList gAllFileTypes;
}  // namespace

namespace RBXMLFileTypes {

std::shared_ptr<const FileType> RBXML() { return gRBXML; }
std::shared_ptr<const FileType> XojoXmlProject() { return gXojoXmlProject; }
const FileTypeList& pAllFileTypes() { return gAllFileTypes; }

void Initialize() {
  // Empties only the list; each pointer below is replaced as its new record is built, so both stay
  // in step.
  gAllFileTypes.clear();
  gRBXML = AddFileType(gAllFileTypes, {.displayName = QStringLiteral("RBXML"),
                                       .extensions = QStringLiteral("xml")});
  gXojoXmlProject =
      AddFileType(gAllFileTypes, {.displayName = QStringLiteral("xojo_xml_project"),
                                  .extensions = QStringLiteral("xojo_xml_project")});
}

}  // namespace RBXMLFileTypes
