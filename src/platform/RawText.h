#pragma once

#include <QByteArray>
#include <QString>

// Text as bytes, the way files hold it, with an optional mark naming the
// encoding of those bytes. Setting the mark never converts the bytes; code
// that works on characters decodes once with toQString().
class RawText {
 public:
  RawText() = default;
  explicit RawText(const QByteArray& bytes, const QString& encoding = QString())
      : pBytes(bytes), pEncoding(encoding) {}

  const QByteArray& bytes() const { return pBytes; }
  bool isEmpty() const { return pBytes.isEmpty(); }

  bool hasEncoding() const { return !pEncoding.isEmpty(); }
  QString encoding() const { return pEncoding; }
  void setEncoding(const QString& encoding) { pEncoding = encoding; }

  // Decodes with the marked encoding, or as UTF-8 when there is no mark (or
  // the mark names no encoding Qt knows).
  QString toQString() const;

  bool operator==(const RawText& other) const {
    return pBytes == other.pBytes && pEncoding == other.pEncoding;
  }

 private:
  QByteArray pBytes;
  QString pEncoding;
};
