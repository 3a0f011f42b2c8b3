#pragma once

#include "platform/RuntimeException.h"

#include <QJsonValue>
#include <QString>
#include <QtGlobal>

// Version data that cannot be used; raised with an empty message.
ZOB_DECLARE_EXCEPTION(kova_VersionDataException, RuntimeException);

// One application version: major, minor and bug numbers, the release stage
// (0 development, 1 alpha, 2 beta, 3 final) and the number of the build
// within its stage. Never changed after construction.
class kova_AppVersionInfo {
 public:
  enum class eCompareResult : int { IsNewer = 1, IsOlder = 2, IsSame = 3 };

  kova_AppVersionInfo() = default;
  kova_AppVersionInfo(qint64 major, qint64 minor, qint64 bug, qint64 stageCode, qint64 nonrelease);
  // Reads one version object of the version-information document; anything
  // but an object with integer "Major", "Minor" and "Bug" (and, when
  // present, a stage letter and an integer "Nonrelease") raises
  // kova_VersionDataException.
  explicit kova_AppVersionInfo(const QJsonValue& dictionary);

  qint64 BugVersion() const { return pBugVersion; }
  // Seen from this version; a missing other counts as older.
  eCompareResult CompareTo(const kova_AppVersionInfo* other) const;
  bool IsNewerThan(const kova_AppVersionInfo* other) const;
  bool IsPrerelease() const { return pStageCode != 3; }
  qint64 MajorVersion() const { return pMajorVersion; }
  qint64 MinorVersion() const { return pMinorVersion; }
  qint64 NonreleaseVersion() const { return pNonreleaseVersion; }
  qint64 StageCode() const { return pStageCode; }
  // "2.1.0" for a final version, "2.1.0b3" for a pre-release.
  QString VersionString() const;

 private:
  qint64 pMajorVersion = 0;
  qint64 pMinorVersion = 0;
  qint64 pBugVersion = 0;
  qint64 pStageCode = 0;
  qint64 pNonreleaseVersion = 0;
};
