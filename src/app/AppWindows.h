#pragma once

#include <QString>

class DatabaseWindow;
class QWidget;

// The windows the application object opens that live in higher folders (the
// main window, the splash, the About box and the two database dialogs). The
// start-up sets the real ones; until those exist, stand-ins (StandInWindows)
// take their place, and tests answer them with a recording kind.
class AppWindows {
 public:
  virtual ~AppWindows() = default;

  // A new main window, not yet shown; it shows itself once it has loaded
  // its database. Owned by the window system (deletes itself on close).
  virtual DatabaseWindow* NewDatabaseWindow() = 0;

  // Shows the splash window without waiting and returns it.
  virtual QWidget* ShowSplash() = 0;
  virtual bool IsSplash(const QWidget* window) const = 0;

  // Shows the About box modally.
  virtual void ShowAbout() = 0;

  // The "Create or Locate Database" question: false when it was not left
  // with Continue; `choice` is 0 to create, 1 to locate.
  virtual bool AskCreateOrLocate(int& choice) = 0;

  // Asks whether the database at the path should become the default and
  // open; true for Yes.
  virtual bool ConfirmChangeDatabase(const QString& nativePath) = 0;

  // The instance the application uses; nullptr until set. Not owned.
  static AppWindows* current();
  static void setCurrent(AppWindows* windows);
};
