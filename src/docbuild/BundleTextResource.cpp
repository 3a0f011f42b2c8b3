/*
 * Reads a bundled text file on the first call to Text() and answers later calls from the kept
 * copy, with a failed read kept as empty text.
 */
#include "docbuild/BundleTextResource.h"

#include "platform/BundleResources.h"
#include "platform/FileLocation.h"
#include "projectreader/kova_FileProcessing.h"

QString BundleTextResource::Text() {
  if (!loaded) {
    loaded = true;
    const QString resources = BundleResources::resourcesFolder();
    const FileLocation folder = resources.isEmpty() ? FileLocation() : FileLocation(resources);
    if (!folder.isNone() && folder.exists()) {
      try {
        // No encoding mark: the bytes decode as UTF-8.
        permaText = kova_FileProcessing::LoadTextFileContents(folder.child(fileName)).toQString();
      } catch (const kova_FileProcessing::Exceptions::OperationException&) {
        // missing or unreadable: the text stays empty
      }
    }
  }
  return permaText;
}

// Clears the text as well as the flag, since a failed second read would otherwise leave the old
// content to be answered.
void BundleTextResource::ForgetForTesting() {
  loaded = false;
  permaText.clear();
}
