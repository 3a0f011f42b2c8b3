#pragma once

#include <QString>
#include <QtGlobal>

// The running application's identity: identifier, display name and version
// numbers, as set once in CMake. Tests may put other version numbers in place.
struct AppVersion {
  qint64 major = 0;
  qint64 minor = 0;
  qint64 bug = 0;
  qint64 stageCode = 0;   // 0 development, 1 alpha, 2 beta, 3 final
  qint64 nonRelease = 0;
};

namespace AppIdentity {
QString identifier();
QString displayName();
AppVersion version();
QString companyName();
QString companyURL();  // with its scheme, so it can be opened
qint64 copyrightYearStart();
qint64 copyrightYearEnd();

// Replaces the version numbers until resetVersion(); for tests only.
void setVersionForTesting(const AppVersion& version);
void resetVersion();
}  // namespace AppIdentity
