#include "platform/Base64Lines.h"

QString EncodeBase64Lines(const QByteArray& bytes, qsizetype lineWidth) {
  const QString encoded = QString::fromLatin1(bytes.toBase64());
  QString result;
  result.reserve(encoded.size() + encoded.size() / lineWidth + 1);
  for (qsizetype at = 0; at < encoded.size(); at += lineWidth) {
    if (at > 0) result += QLatin1Char('\n');
    result += QStringView(encoded).mid(at, lineWidth);
  }
  return result;
}

QByteArray DecodeBase64Lines(const QString& text) {
  // The default decoding skips characters outside the alphabet, the line
  // breaks among them.
  return QByteArray::fromBase64(text.toLatin1());
}
