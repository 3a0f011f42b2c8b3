#include "projectreader/xojoProjectLineItem.h"

#include "platform/FrameworkText.h"
#include "platform/TextCase.h"
#include "projectreader/xojoProjectExceptions.h"

namespace kova_XojoProjectProcessing {

xojoProjectLineItem::xojoProjectLineItem(const QString& line) {
  const qsizetype equals = line.indexOf(u'=');
  if (equals < 0) return;  // not a setting nor an item: ignored, no error
  const QString type = line.left(equals).trimmed();
  const QString rest = line.mid(equals + 1).trimmed();
  if (type.isEmpty()) throw Exceptions::xojoProjectLineItemParsingException();

  pType = type;
  const qsizetype semicolon = rest.indexOf(u';');
  if (semicolon < 0) return;  // a setting line

  pName = rest.left(semicolon).trimmed();
  const QString tail = rest.mid(semicolon + 1).trimmed();
  if (CountFields(tail, QStringLiteral(";")) < 3) {
    if (textEquals(pType, u"AppIcon")) return;
    throw Exceptions::xojoProjectLineItemParsingException();
  }
  pPath = NthField(tail, QStringLiteral(";"), 1).trimmed();
  pObjID = ParseObjectID(NthField(tail, QStringLiteral(";"), 2).trimmed());
  pObjContainerID = ParseObjectID(NthField(tail, QStringLiteral(";"), 3).trimmed());
}

// Ids are read straight into 64 bits rather than through a double, so that
// large ids keep every digit. The bit pattern of 16 hexadecimal digits is
// taken as signed; a value of more than 64 bits is out of range like any
// other number too large for an id, and clamps.
qint64 xojoProjectLineItem::ParseObjectID(const QString& field) {
  const QString text = field.trimmed();
  if (textStartsWith(text, u"&h")) {
    quint64 value = 0;
    for (qsizetype i = 2; i < text.size(); ++i) {
      const char16_t c = text.at(i).unicode();
      int hex = -1;
      if (c >= u'0' && c <= u'9') hex = c - u'0';
      else if (c >= u'a' && c <= u'f') hex = c - u'a' + 10;
      else if (c >= u'A' && c <= u'F') hex = c - u'A' + 10;
      if (hex < 0) break;
      if (value >> 60 != 0) return TruncatedToInt64(Val(text)).value_or(0);
      value = (value << 4) | quint64(hex);
    }
    return qint64(value);
  }
  bool whole = false;
  const qint64 exact = text.toLongLong(&whole, 10);
  if (whole) return exact;
  // Anything else the way the language reads a number: "12abc" is 12.
  return TruncatedToInt64(Val(text)).value_or(0);
}

}  // namespace kova_XojoProjectProcessing
