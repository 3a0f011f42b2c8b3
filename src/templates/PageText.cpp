#include "templates/PageText.h"

#include <QChar>

namespace {

// Whether a page may not hold the code point.
bool IsForbidden(char32_t ucs) {
  if (ucs < 0x20) return ucs != u'\t' && ucs != u'\n' && ucs != u'\r';
  if (ucs >= 0x7F && ucs <= 0x9F) return true;
  return QChar::isNonCharacter(ucs);
}

bool StartsPlaceholderWord(QStringView rest) { return rest.startsWith(u"ZOB:", Qt::CaseInsensitive); }

void AppendByteEscapes(QString& out, char32_t ucs) {
  static const char kHex[] = "0123456789ABCDEF";
  for (const char byte : QString::fromUcs4(&ucs, 1).toUtf8()) {
    const auto value = static_cast<unsigned char>(byte);
    out += u"\\x";
    out += QLatin1Char(kHex[value >> 4]);
    out += QLatin1Char(kHex[value & 0xF]);
  }
}

// One pass over the text; an unchanged text is handed back as it is.
QString Rewrite(const QString& text, bool encodeMarkup) {
  QString out;
  qsizetype copiedUpTo = 0;  // text before this is in out
  const auto flushTo = [&](qsizetype end) {
    if (out.isNull()) out.reserve(text.size() + 16);
    out += QStringView(text).mid(copiedUpTo, end - copiedUpTo);
  };
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    const char16_t unit = c.unicode();
    // Printable ASCII other than the markup characters and "[" is kept as
    // it is: most of every text, so it is passed over first.
    if (unit >= 0x20 && unit < 0x7F && unit != u'&' && unit != u'\'' && unit != u'"' && unit != u'<' &&
        unit != u'>' && unit != u'[')
      continue;
    const char* entity = nullptr;
    if (encodeMarkup) {
      switch (unit) {
        case u'&': entity = "&amp;"; break;
        case u'\'': entity = "&apos;"; break;
        case u'"': entity = "&quot;"; break;
        case u'<': entity = "&lt;"; break;
        case u'>': entity = "&gt;"; break;
        default: break;
      }
    }
    if (!entity && unit == u'[' && StartsPlaceholderWord(QStringView(text).mid(i + 1))) entity = "&#91;";
    if (entity) {
      flushTo(i);
      out += QLatin1String(entity);
      copiedUpTo = i + 1;
      continue;
    }
    char32_t ucs = unit;
    qsizetype width = 1;
    if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
      ucs = QChar::surrogateToUcs4(c, text[i + 1]);
      width = 2;
    }
    if (IsForbidden(ucs)) {
      flushTo(i);
      AppendByteEscapes(out, ucs);
      copiedUpTo = i + width;
    }
    i += width - 1;
  }
  if (copiedUpTo == 0) return text;
  flushTo(text.size());
  return out;
}

}  // namespace

namespace PageText {

QString FromText(const QString& text) { return Rewrite(text, true); }

QString FromMarkup(const QString& html) { return Rewrite(html, false); }

}  // namespace PageText
