/*
 * Reads the version-information document into address texts and versions. FindEntry picks the
 * entry whose format this code understands, and the constructor then takes its required parts; a
 * part that is missing or of the wrong type raises, so no partly filled object comes out.
 */
#include "updateinfo/kova_LatestAppVersionInfo.h"

#include "updateinfo/JsonNumbers.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringDecoder>

namespace {

QString RequiredText(const QJsonObject& entry, const QString& key) {
  const QJsonValue value = entry.value(key);
  if (!value.isString()) throw kova_VersionDataException();
  return value.toString();
}

// An absent key gives an undefined value, which the version's constructor refuses because it is
// not an object.
std::shared_ptr<kova_AppVersionInfo> RequiredVersion(const QJsonObject& entry, const QString& key) {
  return std::make_shared<kova_AppVersionInfo>(entry.value(key));
}

// The first entry of format 1 of the document's text.
QJsonObject FindEntry(const QByteArray& bytes) {
  QStringDecoder decoder(QStringConverter::Utf8);
  const QString text = decoder.decode(bytes);
  // Invalid UTF-8 is refused here, before the JSON parser sees the text.
  if (decoder.hasError()) throw kova_VersionDataException();

  QJsonParseError problem;
  const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8(), &problem);
  if (problem.error != QJsonParseError::NoError || !document.isArray()) throw kova_VersionDataException();

  bool passedOver = false;
  for (const QJsonValue element : document.array()) {
    if (!element.isObject()) throw kova_VersionDataException();
    const QJsonObject entry = element.toObject();
    const std::optional<qint64> format = JsonInteger(entry.value(QStringLiteral("VersionInfoVersion")));
    if (!format) throw kova_VersionDataException();
    // The first match wins: entries after it are not examined, while a malformed one before it
    // raises.
    if (*format == 1) return entry;
    passedOver = true;
  }
  // An array holding only well-formed entries of other formats is told apart from an empty one,
  // which raises the general exception.
  if (passedOver) throw kova_UnexpectedVersionDataVersionException();
  throw kova_VersionDataException();
}

}  // namespace

kova_LatestAppVersionInfo::kova_LatestAppVersionInfo(const QByteArray& bytes) {
  const QJsonObject entry = FindEntry(bytes);
  pProductURL = RequiredText(entry, QStringLiteral("ProductURL"));
  pReleaseNotesURL = RequiredText(entry, QStringLiteral("ReleaseNotesURL"));
  pDownloadURL = RequiredText(entry, QStringLiteral("DownloadURL"));
  pLatestReleaseVersionInfo = RequiredVersion(entry, QStringLiteral("LatestReleaseVersionInfo"));
  pLatestCriticalReleaseVersionInfo = RequiredVersion(entry, QStringLiteral("LatestCriticalReleaseVersionInfo"));
  pLatestPrereleaseVersionInfo = RequiredVersion(entry, QStringLiteral("LatestPrereleaseVersionInfo"));
  pLatestCriticalPrereleaseVersionInfo =
      RequiredVersion(entry, QStringLiteral("LatestCriticalPrereleaseVersionInfo"));
}
