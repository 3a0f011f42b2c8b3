/*
 * Reads an application version from JSON, orders two versions and writes one as text. The JSON
 * constructor either reads all it needs or raises, so no half-read version is left behind.
 * CompareTo goes from the major number down to the build within a stage and stops at the first
 * difference; IsNewerThan rests on it. Both the comparison and the text treat stage code 3, a
 * final version, apart from the others.
 */
#include "updateinfo/kova_AppVersionInfo.h"

#include "updateinfo/JsonNumbers.h"

#include <QJsonObject>

namespace {

// A missing key yields an undefined value, which JsonInteger refuses like a fraction, so absent
// and malformed numbers raise alike.
qint64 RequiredInteger(const QJsonObject& object, const QString& key) {
  const std::optional<qint64> number = JsonInteger(object.value(key));
  if (!number) throw kova_VersionDataException();
  return *number;
}

// Call it only with different numbers: equal ones would come out as IsOlder.
kova_AppVersionInfo::eCompareResult CompareNumbers(qint64 mine, qint64 theirs) {
  return mine > theirs ? kova_AppVersionInfo::eCompareResult::IsNewer : kova_AppVersionInfo::eCompareResult::IsOlder;
}

}  // namespace

kova_AppVersionInfo::kova_AppVersionInfo(qint64 major, qint64 minor, qint64 bug, qint64 stageCode,
                                         qint64 nonrelease)
    : pMajorVersion(major), pMinorVersion(minor), pBugVersion(bug), pStageCode(stageCode),
      pNonreleaseVersion(nonrelease) {}

kova_AppVersionInfo::kova_AppVersionInfo(const QJsonValue& dictionary) {
  if (!dictionary.isObject()) throw kova_VersionDataException();
  const QJsonObject object = dictionary.toObject();
  pMajorVersion = RequiredInteger(object, QStringLiteral("Major"));
  pMinorVersion = RequiredInteger(object, QStringLiteral("Minor"));
  pBugVersion = RequiredInteger(object, QStringLiteral("Bug"));

  // Without a stage letter the version is final; the letters themselves give only 0 to 2.
  pStageCode = 3;
  if (object.contains(QStringLiteral("StageCodeLetter"))) {
    const QJsonValue letter = object.value(QStringLiteral("StageCodeLetter"));
    if (!letter.isString()) throw kova_VersionDataException();
    const QString text = letter.toString();
    if (text.compare(QStringLiteral("d"), Qt::CaseInsensitive) == 0)
      pStageCode = 0;
    else if (text.compare(QStringLiteral("a"), Qt::CaseInsensitive) == 0)
      pStageCode = 1;
    else if (text.compare(QStringLiteral("b"), Qt::CaseInsensitive) == 0)
      pStageCode = 2;
    else
      throw kova_VersionDataException();
  }
  // Left out, the number stays 0.
  if (object.contains(QStringLiteral("Nonrelease")))
    pNonreleaseVersion = RequiredInteger(object, QStringLiteral("Nonrelease"));
}

kova_AppVersionInfo::eCompareResult kova_AppVersionInfo::CompareTo(const kova_AppVersionInfo* other) const {
  if (!other) return eCompareResult::IsNewer;
  if (pMajorVersion != other->pMajorVersion) return CompareNumbers(pMajorVersion, other->pMajorVersion);
  if (pMinorVersion != other->pMinorVersion) return CompareNumbers(pMinorVersion, other->pMinorVersion);
  if (pBugVersion != other->pBugVersion) return CompareNumbers(pBugVersion, other->pBugVersion);
  // 2.1.0 is newer than 2.1.0b3, and 2.1.0b1 newer than 2.1.0a9, since the build number counts
  // only within the same stage.
  const bool selfFinal = pStageCode == 3;
  const bool otherFinal = other->pStageCode == 3;
  if (selfFinal && !otherFinal) return eCompareResult::IsNewer;
  if (!selfFinal && otherFinal) return eCompareResult::IsOlder;
  if (pStageCode != other->pStageCode) return CompareNumbers(pStageCode, other->pStageCode);
  if (pNonreleaseVersion != other->pNonreleaseVersion)
    return CompareNumbers(pNonreleaseVersion, other->pNonreleaseVersion);
  return eCompareResult::IsSame;
}

bool kova_AppVersionInfo::IsNewerThan(const kova_AppVersionInfo* other) const {
  return CompareTo(other) == eCompareResult::IsNewer;
}

QString kova_AppVersionInfo::VersionString() const {
  QString text = QString::number(pMajorVersion) + QLatin1Char('.') + QString::number(pMinorVersion) +
                 QLatin1Char('.') + QString::number(pBugVersion);
  // The build number is left out for a final version, though CompareTo still uses it, so two
  // versions of equal text need not compare as the same.
  if (pStageCode == 3) return text;
  switch (pStageCode) {
    case 0: text += QLatin1Char('d'); break;
    case 1: text += QLatin1Char('a'); break;
    case 2: text += QLatin1Char('b'); break;
    default: text += QLatin1Char('?'); break;
  }
  return text + QString::number(pNonreleaseVersion);
}
