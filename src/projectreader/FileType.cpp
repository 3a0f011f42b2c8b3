/*
 * Registers a file type when its text is first taken and withdraws it on change or destruction; a
 * zero id means not registered.
 */
#include "projectreader/FileType.h"

#include "projectreader/FileTypeRegistry.h"

FileType::~FileType() { Withdraw(); }

QString FileType::ToText() const {
  if (pRegistration == 0)
    pRegistration = FileTypeRegistry::Shared().Register(
        {pDisplayName, pExtensions, pMacType, pMacCreator, pUniformTypeIdentifier});
  return pDisplayName;
}

void FileType::Withdraw() {
  if (pRegistration == 0) return;
  FileTypeRegistry::Shared().Withdraw(pRegistration);
  pRegistration = 0;
}
