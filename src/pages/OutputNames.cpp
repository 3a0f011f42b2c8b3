#include "pages/OutputNames.h"

#include "platform/KillableThread.h"

#include <QStringList>
#include <QUrl>

namespace {

QString replaceSeparators(QString name) {
  name.replace(u' ', u'_');
  name.replace(u'/', u'_');
  name.replace(u'\\', u'_');
  name.replace(u':', u'_');
  return name;
}

bool isUnreserved(char16_t c) {
  return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'-' ||
         c == u'.' || c == u'_' || c == u'~';
}

// Whether every character is one percent-encoding leaves as it is (or a
// slash between segments): most page names are, and need no encoding.
bool encodesToItself(const QString& text, bool slashes) {
  for (const QChar c : text)
    if (!isUnreserved(c.unicode()) && !(slashes && c == u'/')) return false;
  return true;
}

QString encodedComponent(const QString& text) {
  if (encodesToItself(text, false)) return text;
  return QString::fromLatin1(QUrl::toPercentEncoding(text));
}

}  // namespace

QString OutputFolderName(const QString& name, OutputFolderKind kind) {
  const QString cleaned = replaceSeparators(name);
  if (cleaned.isEmpty() || cleaned == u"." || cleaned == u"..")
    return kind == OutputFolderKind::TopLevel ? QStringLiteral("Documentation") : QStringLiteral("Source");
  return cleaned;
}

QString OutputPageBaseName(const QString& itemName) {
  const QString cleaned = replaceSeparators(itemName);
  return cleaned.isEmpty() || cleaned.startsWith(u'.') ? QStringLiteral("_") + cleaned : cleaned;
}

QString EncodeLinkPath(const QString& path) {
  if (encodesToItself(path, true)) return path;
  QString prefix;
  QString rest = path;
  const qsizetype scheme = path.indexOf(QStringLiteral("://"));
  if (scheme > 0 && path.indexOf(u'/') == scheme + 1) {
    prefix = path.left(scheme + 3);
    rest = path.mid(scheme + 3);
  }
  QStringList segments = rest.split(u'/');
  for (QString& segment : segments) {
    segment = encodedComponent(segment);
    yieldPoint();
  }
  return prefix + segments.join(u'/');
}

QString PageLink(const QString& fileName, const QString& anchor) {
  const QString link = EncodeLinkPath(fileName);
  return anchor.isEmpty() ? link : link + u'#' + encodedComponent(anchor);
}
