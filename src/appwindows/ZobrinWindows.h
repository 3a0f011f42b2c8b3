#pragma once

#include "app/AppWindows.h"

// The application's windows as the program shows them: the main window, the
// splash, the About and Credits boxes and the update check's windows, the
// dialogs for the database questions, the preferences and the template
// commands. While it exists, the main window builds its panels through the
// real panel factory and the dialogs' help button reaches the application's
// help page.
class ZobrinWindows : public AppWindows {
 public:
  ZobrinWindows();
  ~ZobrinWindows() override;
  ZobrinWindows(const ZobrinWindows&) = delete;
  ZobrinWindows& operator=(const ZobrinWindows&) = delete;

  DatabaseWindow* NewDatabaseWindow() override;
  QWidget* ShowSplash() override;
  bool IsSplash(const QWidget* window) const override;
  void ShowAbout() override;
  void ShowCredits() override;

  bool AskCreateOrLocate(int& choice) override;
  ChangeAnswer ConfirmChangeDatabase(const QString& nativePath) override;
  bool EditPreferences(FileLocation& folder, QString& referenceURL) override;
  bool AskCloneBuiltInTemplate(const QStringList& existingNames, CloneChoice& choice) override;
  void ShowTemplateProblems(const QList<TemplateProblem>& problems) override;
  void ShowText(const QString& title, const QString& text) override;

  QWidget* FindUpdateCheckWindow() override;
  bool UpdateCheckIsInProgress(QWidget* window) override;
  void BringUpdateCheckWindowToFront(QWidget* window) override;
  void CloseUpdateCheckWindow(QWidget* window) override;
  void StartUpdateCheckWindow(std::shared_ptr<QPixmap> icon, const QString& displayName, const QString& url,
                              bool notify) override;
  bool AskCheckForAppUpdatesFrequency(const QString& displayName, bool prerelease, QString& tag) override;
  void ReplaceAvailableUpdateWindow(std::shared_ptr<kova_AppVersionInfo> version, bool critical,
                                    const QString& downloadURL, std::shared_ptr<QPixmap> icon,
                                    const QString& displayName) override;
};
