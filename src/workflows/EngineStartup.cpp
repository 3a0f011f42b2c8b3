/*
 * Turns the stored preferences into the values a build uses and sets up the templates and built-in
 * types. Read's result is what Start takes, so it comes first; Start uses only the templates
 * folder from it.
 */
#include "workflows/EngineStartup.h"

#include "docbuild/BuiltInXojoTypeTable.h"
#include "platform/SavedLocation.h"
#include "projectreader/kova_StringUtilities.h"
#include "settings/LanguageReferencePref.h"
#include "settings/kova_Preferences.h"
#include "templates/zobTemplates.h"

#include <QCoreApplication>

BuildPreferences BuildPreferences::Read(const kova_Preferences* prefs) {
  BuildPreferences read;
  if (!prefs) return read;
  read.languageReferenceURL = LanguageReferencePref::Read(*prefs);
  const QString stored = prefs->GetStringPref(QStringLiteral("TemplatesFolder"));
  // Blank text counts as unset; the language reference address read above is still returned.
  if (stored.trimmed().isEmpty()) return read;
  const SavedLocation location = SavedLocation::FromData(kova_StringUtilities::HexToString(stored));
  const QString path = location.IsValid() ? location.Resolve() : QString();
  // A location that is invalid or resolves to nothing leaves the folder at its default.
  if (!path.isEmpty()) read.customTemplatesFolder = FileLocation(path);
  return read;
}

namespace EngineStartup {

void Start(const BuildPreferences& preferences) {
  zobTemplates::Initialize(preferences.customTemplatesFolder);
  BuiltInXojoTypeTable::Shared().SetupBuiltInXojoTypes();
}

QString SavedLocationBaseFolder() { return QCoreApplication::applicationDirPath(); }

}  // namespace EngineStartup
