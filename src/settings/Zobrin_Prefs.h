#pragma once

#include "settings/kova_Preferences.h"

// The application's preferences store. It defines no default values: a
// preference the file lacks reads as its getter's empty value.
class Zobrin_Prefs : public kova_Preferences {
 public:
  Zobrin_Prefs(ConstructionKey key, const QString& fileName, const QString& subFolderName)
      : kova_Preferences(key, fileName, subFolderName) {}

  // The store of this application: the file named by the application
  // identifier and ".prefs.plist", in the sub-folder named by the identifier.
  static std::unique_ptr<Zobrin_Prefs> MakeForApplication();

  void SetupDefaults() override {}
};
