/*
 * Creates the application's preferences store, using one identifier for file name and sub-folder.
 */
#include "settings/Zobrin_Prefs.h"

#include "platform/AppIdentity.h"

std::unique_ptr<Zobrin_Prefs> Zobrin_Prefs::MakeForApplication() {
  const QString identifier = AppIdentity::identifier();
  return Make<Zobrin_Prefs>(identifier + QStringLiteral(".prefs.plist"), identifier);
}
