#pragma once

#include "app/StandInWindows.h"

// The application's windows as the program shows them: the dialogs of
// src/dialogs for the database questions, the preferences and the template
// commands; the main window, the splash, the About and Credits boxes stay
// the stand-ins until their own windows take over. While it exists, the
// dialogs' help button reaches the application's help page.
class ZobrinWindows : public StandInWindows {
 public:
  ZobrinWindows();
  ~ZobrinWindows() override;
  ZobrinWindows(const ZobrinWindows&) = delete;
  ZobrinWindows& operator=(const ZobrinWindows&) = delete;

  bool AskCreateOrLocate(int& choice) override;
  bool ConfirmChangeDatabase(const QString& nativePath) override;
  bool EditPreferences(FileLocation& folder) override;
  bool AskCloneBuiltInTemplate(const QStringList& existingNames, CloneChoice& choice) override;
  void ShowTemplateProblems(const QList<TemplateProblem>& problems) override;
  void ShowText(const QString& title, const QString& text) override;
};
