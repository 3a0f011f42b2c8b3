#pragma once

#include "platform/FileLocation.h"

// The folders the program keeps its settings and small files in, per user and
// for all users. Engine code asks current() for them; the application fills
// them from the system's standard locations at start-up, and tests point them
// at temporary folders so that nothing touches a real home or system folder.
// Until setCurrent() is called every folder is none.
class UserFolders {
 public:
  FileLocation userPreferences;    // the user's settings folder
  FileLocation userData;           // the user's application-data folder
  FileLocation sharedPreferences;  // settings for all users of the machine
  FileLocation sharedData;         // application data for all users

  // The XDG locations: the user's configuration and data homes, and the
  // last (most system-wide) entries of the configuration and data search
  // paths for the shared folders.
  static UserFolders FromStandardPaths();

  static const UserFolders& current();
  static void setCurrent(const UserFolders& folders);
};
