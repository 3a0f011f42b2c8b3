#pragma once

#include "platform/FileLocation.h"

#include <QString>

class kova_Preferences;

// What every start of the engine does once, the window's and a command's:
// the preferences a build needs read, the template registry and the table
// of the language's built-in types set up.

// The preferences a build needs, read in one place for both faces.
struct BuildPreferences {
  // The custom templates folder ("TemplatesFolder": a saved location, in
  // hexadecimal); none when unset or when it finds no folder.
  FileLocation customTemplatesFolder;
  // The address built-in types link under ("LanguageReferenceURL"); the
  // empty text for the reference's own.
  QString languageReferenceURL;

  // Without preferences, the defaults.
  static BuildPreferences Read(const kova_Preferences* prefs);
};

namespace EngineStartup {

// The template registry (the built-in sets and those of the custom folder)
// and the built-in type table.
void Start(const BuildPreferences& preferences);

// The folder saved locations (a source's project, a set's last build
// folder) are resolved from first: the application's own.
QString SavedLocationBaseFolder();

}  // namespace EngineStartup
