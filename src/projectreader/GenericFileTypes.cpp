/*
 * Holds two file-type records and their list in file-level variables, which Initialize() fills
 * through AddFileType and the accessors hand out.
 */
#include "projectreader/GenericFileTypes.h"

namespace {
std::shared_ptr<const FileType> gTextHtml;
std::shared_ptr<const FileType> gText;
FileTypeList gAllFileTypes;
}  // namespace

namespace GenericFileTypes {

std::shared_ptr<const FileType> TextHtml() { return gTextHtml; }
std::shared_ptr<const FileType> Text() { return gText; }
// A reference to the live list, not a copy: a later Initialize() empties and refills what the
// caller sees.
const FileTypeList& pAllFileTypes() { return gAllFileTypes; }

void Initialize() {
  // Without this, a second call would append the same two types again.
  gAllFileTypes.clear();
  // One call does both jobs: it appends the record to the list and returns it for the accessor.
  gTextHtml = AddFileType(gAllFileTypes,
                          {.displayName = QStringLiteral("text/html"),
                           .extensions = QStringLiteral(".htm;.html"),
                           .macType = QStringLiteral("TEXT"),
                           .macCreator = QStringLiteral("????"),
                           .uniformTypeIdentifier = QStringLiteral("public.html")});
  gText = AddFileType(gAllFileTypes,
                      {.displayName = QStringLiteral("text/plain"),
                       .extensions = QStringLiteral(".txt"),
                       .macType = QStringLiteral("TEXT"),
                       .macCreator = QStringLiteral("????"),
                       .uniformTypeIdentifier = QStringLiteral("public.text")});
}

}  // namespace GenericFileTypes
