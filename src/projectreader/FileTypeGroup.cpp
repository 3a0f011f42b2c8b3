/*
 * Builds a FileType from a set of attributes, appends it to the caller's group and registers it,
 * returning a read-only pointer to the same object.
 */
#include "projectreader/FileTypeGroup.h"

std::shared_ptr<const FileType> AddFileType(FileTypeList& group,
                                            const FileTypeAttributes& attributes) {
  auto type = std::make_shared<FileType>();
  type->SetDisplayName(attributes.displayName);
  type->SetExtensions(attributes.extensions);
  type->SetMacType(attributes.macType);
  type->SetMacCreator(attributes.macCreator);
  type->SetMIMEType(attributes.mimeType);
  type->SetImported(attributes.imported);
  type->SetConformsTo(attributes.conformsTo);
  if (!attributes.uniformTypeIdentifier.isEmpty())
    type->SetUniformTypeIdentifier(attributes.uniformTypeIdentifier);
  group.append(type);
  // Called for its registration, after the setters, as each of them would withdraw it.
  type->ToText();
  return type;
}
