/*
 * Decodes the bytes afresh on each call, trying the marked encoding before UTF-8.
 */
#include "platform/RawText.h"

#include <QStringDecoder>

QString RawText::toQString() const {
  if (hasEncoding()) {
    QStringDecoder decoder(pEncoding.toLatin1().constData());
    if (decoder.isValid()) return decoder.decode(pBytes);
  }
  return QString::fromUtf8(pBytes);
}
