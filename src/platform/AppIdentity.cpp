/*
 * Answers identity questions from constants fixed at build time; only the version can change while
 * running, through an override held in this file. That override has no lock, so it must not be set
 * while another thread reads the version.
 */
#include "platform/AppIdentity.h"

#include "platform/AppIdentityConfig.h"

#include <optional>

namespace {
const AppVersion kBuiltVersion{ZOBRIN_VERSION_MAJOR, ZOBRIN_VERSION_MINOR, ZOBRIN_VERSION_BUG,
                               ZOBRIN_STAGE_CODE, ZOBRIN_NON_RELEASE};
std::optional<AppVersion> gTestVersion;
}  // namespace

namespace AppIdentity {

QString identifier() { return QStringLiteral(ZOBRIN_APP_IDENTIFIER); }

QString displayName() { return QStringLiteral(ZOBRIN_APP_DISPLAY_NAME); }

QString companyName() { return QStringLiteral(ZOBRIN_COMPANY_NAME); }

QString companyURL() { return QStringLiteral(ZOBRIN_COMPANY_URL); }

qint64 copyrightYearStart() { return ZOBRIN_COPYRIGHT_YEAR_START; }

qint64 copyrightYearEnd() { return ZOBRIN_COPYRIGHT_YEAR_END; }

// The override replaces all five numbers together; none is mixed with the built ones.
AppVersion version() { return gTestVersion ? *gTestVersion : kBuiltVersion; }

void setVersionForTesting(const AppVersion& version) { gTestVersion = version; }

void resetVersion() { gTestVersion.reset(); }

}  // namespace AppIdentity
