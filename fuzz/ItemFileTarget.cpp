// Fuzz target: the bytes of one item file, read as a rescan reads a project
// that lists it. A refusal of the reader is an answer; a crash, a leak,
// undefined behaviour or a hang is a finding.

#include "platform/FileLocation.h"
#include "platform/RuntimeException.h"
#include "projectreader/xojoProject.h"

#include <QFile>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

const QString kManifest = QStringLiteral("Class=Item;Item.xojo_code;&h1;&h0;false\n");

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const QTemporaryDir folder;
  QFile item(folder.filePath(QStringLiteral("Item.xojo_code")));
  if (!folder.isValid() || !item.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
      item.write(reinterpret_cast<const char*>(data), qint64(size)) != qint64(size)) {
    std::fputs("cannot write the item file\n", stderr);
    std::abort();
  }
  item.close();

  try {
    const kova_XojoProjectProcessing::xojoProject project(kManifest, FileLocation(folder.path()));
  } catch (const RuntimeException&) {
  }
  return 0;
}
