/*
 * Builds the application's own file type record into a file-wide list and keeps a separate pointer
 * to it, which the two accessors hand out.
 */
#include "projectreader/zob_FileTypes.h"

#include "platform/AppIdentity.h"

namespace {
std::shared_ptr<const FileType> gZobrin_Database;
FileTypeList gAllFileTypes;
}  // namespace

namespace zob_FileTypes {

std::shared_ptr<const FileType> Zobrin_Database() { return gZobrin_Database; }
const FileTypeList& pAllFileTypes() { return gAllFileTypes; }

void Initialize() {
  gAllFileTypes.clear();
  // The list is emptied first, so that a repeated call does not build on earlier entries.
  gZobrin_Database = AddFileType(
      gAllFileTypes,
      {.displayName = QStringLiteral("Zobrin Database"),
       .extensions = QStringLiteral("zobrin"),
       .imported = false,
       .conformsTo = QStringLiteral("public.data"),
       .uniformTypeIdentifier = AppIdentity::identifier() + QStringLiteral(".database")});
}

}  // namespace zob_FileTypes
