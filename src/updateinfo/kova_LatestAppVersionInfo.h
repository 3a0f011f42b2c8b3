#pragma once

#include "updateinfo/kova_AppVersionInfo.h"

#include <QByteArray>
#include <QString>
#include <memory>

// A document that holds entries, none of the format this application reads.
ZOB_DECLARE_EXCEPTION(kova_UnexpectedVersionDataVersionException, kova_VersionDataException);

// The version-information document: a UTF-8 JSON array of entries, of which
// the first with "VersionInfoVersion" 1 is read. It names three addresses
// and the latest release, critical release, pre-release and critical
// pre-release. Either built whole or not at all.
class kova_LatestAppVersionInfo {
 public:
  // Raises kova_UnexpectedVersionDataVersionException when entries exist
  // but none of format 1, and kova_VersionDataException for anything else
  // that cannot be used.
  explicit kova_LatestAppVersionInfo(const QByteArray& bytes);

  QString DownloadURL() const { return pDownloadURL; }
  std::shared_ptr<kova_AppVersionInfo> LatestCriticalPrereleaseVersionInfo() const {
    return pLatestCriticalPrereleaseVersionInfo;
  }
  std::shared_ptr<kova_AppVersionInfo> LatestCriticalReleaseVersionInfo() const {
    return pLatestCriticalReleaseVersionInfo;
  }
  std::shared_ptr<kova_AppVersionInfo> LatestPrereleaseVersionInfo() const { return pLatestPrereleaseVersionInfo; }
  std::shared_ptr<kova_AppVersionInfo> LatestReleaseVersionInfo() const { return pLatestReleaseVersionInfo; }
  QString ProductURL() const { return pProductURL; }
  QString ReleaseNotesURL() const { return pReleaseNotesURL; }

 private:
  QString pProductURL;
  QString pReleaseNotesURL;
  QString pDownloadURL;
  std::shared_ptr<kova_AppVersionInfo> pLatestReleaseVersionInfo;
  std::shared_ptr<kova_AppVersionInfo> pLatestCriticalReleaseVersionInfo;
  std::shared_ptr<kova_AppVersionInfo> pLatestPrereleaseVersionInfo;
  std::shared_ptr<kova_AppVersionInfo> pLatestCriticalPrereleaseVersionInfo;
};
