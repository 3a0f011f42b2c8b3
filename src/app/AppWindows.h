#pragma once

#include "platform/FileLocation.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <memory>

class DatabaseWindow;
class QPixmap;
class QWidget;
class kova_AppVersionInfo;

// The windows the application object opens that live in higher folders (the
// main window, the splash, the About and Credits boxes, the database
// questions, the preferences and the template dialogs). The start-up sets
// the real ones; tests answer them with a recording kind or with plain
// stand-ins (tests/support/StandInWindows).
class AppWindows {
 public:
  // What the clone dialog was left with.
  struct CloneChoice {
    QString originalName;  // the built-in set to copy
    QString newName;       // the new set's folder name, as entered
  };
  // One row of the template problems list.
  struct TemplateProblem {
    bool builtIn = false;
    QString name;
    QString problem;
  };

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

  // The answer to whether a database becomes the default: the question was
  // not asked when its window could not take the path.
  enum class ChangeAnswer { Yes, No, PathNotTaken };

  // Asks whether the database at the path should become the default and
  // open.
  virtual ChangeAnswer ConfirmChangeDatabase(const QString& nativePath) = 0;

  // The preferences window showing `folder` (none: no folder yet) and the
  // address the built-in types link to; true when it was left with Save,
  // `folder` then holding the folder it showed and `referenceURL` the
  // address, trimmed: an http or https address, or the empty text for the
  // build's own.
  virtual bool EditPreferences(FileLocation& folder, QString& referenceURL) = 0;

  // Asks which built-in set to clone under which new name; a name among
  // `existingNames` is refused. False unless it was left with Clone.
  virtual bool AskCloneBuiltInTemplate(const QStringList& existingNames, CloneChoice& choice) = 0;

  // The template sets that could not be loaded, modally.
  virtual void ShowTemplateProblems(const QList<TemplateProblem>& problems) = 0;

  // A text, read-only, under the title, modally.
  virtual void ShowText(const QString& title, const QString& text) = 0;

  // The credits of the application and the parts it ships, modally.
  virtual void ShowCredits() = 0;

  // --- The update check's windows ---------------------------------------------
  // Until the real ones are installed these do nothing: no window is found,
  // none is made, and the frequency question is not left with OK.

  // The open update-check window, or nullptr.
  virtual QWidget* FindUpdateCheckWindow() { return nullptr; }
  virtual bool UpdateCheckIsInProgress(QWidget* /*window*/) { return false; }
  // Raises the window when it is visible.
  virtual void BringUpdateCheckWindowToFront(QWidget* /*window*/) {}
  virtual void CloseUpdateCheckWindow(QWidget* /*window*/) {}
  // Opens a new update-check window, which shows itself and sends the request.
  virtual void StartUpdateCheckWindow(std::shared_ptr<QPixmap> /*icon*/, const QString& /*displayName*/,
                                      const QString& /*url*/, bool /*notify*/) {}
  // The first-run frequency question, shown modally: true when left with
  // OK, with the chosen tag in `tag`.
  virtual bool AskCheckForAppUpdatesFrequency(const QString& /*displayName*/, bool /*prerelease*/,
                                              QString& /*tag*/) {
    return false;
  }
  // Closes every available-update window without its question and opens a
  // new one for the version.
  virtual void ReplaceAvailableUpdateWindow(std::shared_ptr<kova_AppVersionInfo> /*version*/, bool /*critical*/,
                                            const QString& /*downloadURL*/, std::shared_ptr<QPixmap> /*icon*/,
                                            const QString& /*displayName*/) {}

  // The instance the application uses; nullptr until set. Not owned.
  static AppWindows* current();
  static void setCurrent(AppWindows* windows);
};
