#include "platform/WebAddress.h"

#include <QRegularExpression>
#include <QUrl>

bool IsWebAddress(const QString& text) {
  // The apostrophe is a sub-delimiter of RFC 3986, but it would end an
  // attribute written between apostrophes.
  static const QRegularExpression form(QStringLiteral(R"(\Ahttps?://[A-Za-z0-9._~!$&()*+,;=:@\[\]/?#%-]+\z)"),
                                       QRegularExpression::CaseInsensitiveOption);
  static const QRegularExpression badEscape(QStringLiteral("%(?![0-9A-Fa-f]{2})"));
  if (!form.match(text).hasMatch() || badEscape.match(text).hasMatch()) return false;
  const QUrl url(text, QUrl::StrictMode);
  return url.isValid() && !url.host().isEmpty();
}
