#include "projectreader/kova_StringUtilities.h"

#include "platform/KillableThread.h"

#include <QStringList>

namespace {

// The value of an ASCII hexadecimal digit in either case, or -1.
int hexDigitValue(QChar c) {
  const char16_t u = c.unicode();
  if (u >= u'0' && u <= u'9') return u - u'0';
  if (u >= u'a' && u <= u'f') return u - u'a' + 10;
  if (u >= u'A' && u <= u'F') return u - u'A' + 10;
  return -1;
}

}  // namespace

namespace kova_StringUtilities {

QString StringToHex(const QByteArray& bytes) {
  QString hex;
  hex.reserve(bytes.size() * 3);
  for (qsizetype i = 0; i < bytes.size(); ++i) {
    yieldPoint();
    if (i > 0) hex += QLatin1Char(' ');
    hex += QString::number(static_cast<uchar>(bytes.at(i)), 16).toUpper();
  }
  return hex;
}

QByteArray HexToString(const QString& hex) {
  QByteArray bytes;
  if (hex.isEmpty()) return bytes;
  const QStringList fields = hex.split(QLatin1Char(' '));
  bytes.reserve(fields.size());
  for (const QString& field : fields) {
    yieldPoint();
    uint value = 0;
    for (QChar c : field) {
      const int digit = hexDigitValue(c);
      if (digit < 0) break;
      // Masking at every step keeps exactly the low 8 bits of the whole value
      // and cannot overflow, however long the field.
      value = (value * 16 + static_cast<uint>(digit)) & 0xFF;
    }
    bytes.append(static_cast<char>(value));
  }
  return bytes;
}

}  // namespace kova_StringUtilities
