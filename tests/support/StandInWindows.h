#pragma once

#include "app/AppWindows.h"

// The windows of the application until the real ones are built: a main
// window that opens its database and shows only the menu bar, a frameless
// splash with the name and version, About and Credits messages, the two
// database questions and the clone question as message boxes, the folder
// chooser for the preferences, and messages listing template problems or
// showing a text.
class StandInWindows : public AppWindows {
 public:
  DatabaseWindow* NewDatabaseWindow() override;
  QWidget* ShowSplash() override;
  bool IsSplash(const QWidget* window) const override;
  void ShowAbout() override;
  bool AskCreateOrLocate(int& choice) override;
  ChangeAnswer ConfirmChangeDatabase(const QString& nativePath) override;
  bool EditPreferences(FileLocation& folder, QString& referenceURL) override;
  bool AskCloneBuiltInTemplate(const QStringList& existingNames, CloneChoice& choice) override;
  void ShowTemplateProblems(const QList<TemplateProblem>& problems) override;
  void ShowText(const QString& title, const QString& text) override;
  void ShowCredits() override;

  // The button captions of the create-or-locate question.
  static inline const QString kCreateCaption = QStringLiteral("Create New Database");
  static inline const QString kLocateCaption = QStringLiteral("Locate an Existing Database");
  static inline const QString kCancelCaption = QStringLiteral("Cancel");
};
