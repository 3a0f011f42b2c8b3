#pragma once

#include "settings/Zobrin_Prefs.h"
#include "support/AccountHome.h"

#include <QTemporaryDir>

// The application's preferences file in a user account of the test's own,
// which goes with the test.
struct AccountPrefs {
  QTemporaryDir home;
  AccountHome account{home.path(), {}};

  // The store as a start of the application reads it from the file.
  std::unique_ptr<kova_Preferences> Load() const { return Zobrin_Prefs::MakeForApplication(); }
};
