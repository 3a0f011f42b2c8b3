#include "projectreader/kova_FileProcessing.h"

#include <QFile>

namespace kova_FileProcessing {

RawText LoadTextFileContents(const FileLocation& file, const QString& encoding) {
  // Each test only runs when the one before it passed: a none file is asked
  // nothing, and a folder is not asked whether it exists.
  if (file.isNone() || file.isFolder() || !file.exists())
    throw Exceptions::BadParametersException();

  QFile stream(file.path());
  if (!stream.open(QIODevice::ReadOnly))
    throw Exceptions::IOErrorException(stream.error(), stream.errorString());

  // Plain binary read: no text mode, so CR LF is not folded into LF.
  const QByteArray bytes = stream.readAll();
  if (stream.error() != QFileDevice::NoError)
    throw Exceptions::IOErrorException(stream.error(), stream.errorString());
  stream.close();

  return RawText(bytes, encoding);
}

}  // namespace kova_FileProcessing
