#include "platform/HTMLEntities.h"

QString EncodeHTMLEntities(const QString& text) {
  QString result = text;
  // The ampersand goes first so that the entities inserted below are not
  // encoded again.
  result.replace(QLatin1Char('&'), QLatin1String("&amp;"));
  result.replace(QLatin1Char('\''), QLatin1String("&apos;"));
  result.replace(QLatin1Char('"'), QLatin1String("&quot;"));
  result.replace(QLatin1Char('<'), QLatin1String("&lt;"));
  result.replace(QLatin1Char('>'), QLatin1String("&gt;"));
  return result;
}
