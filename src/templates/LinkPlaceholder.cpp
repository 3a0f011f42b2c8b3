#include "templates/LinkPlaceholder.h"

#include "platform/TextCase.h"

namespace LinkPlaceholder {

QString WithOpeningsInUpperCase(const QString& templateText) {
  QString text = templateText;
  // A case-insensitive match has the length of kStart, character for
  // character. One without a name is never replaced, so it stays as written.
  for (qsizetype at = textFind(text, kStart); at >= 0; at = textFind(text, kStart, at + kStart.size()))
    if (!QStringView(text).mid(at + kStart.size()).startsWith(kEnd)) text.replace(at, kStart.size(), kStart);
  return text;
}

}  // namespace LinkPlaceholder
