/*
 * Keeps one shared set of callbacks that Set replaces as a whole, and runs the one a row asks for.
 */
#include "panels/TemplateFolderCommands.h"

#include "platform/DesktopActions.h"

namespace TemplateFolderCommands {

namespace {

// Built on first use, so Set works even during static initialization.
Commands& Installed() {
  static Commands commands;
  return commands;
}

// An empty std::function would throw if called, hence the test.
void RunOrBeep(const std::function<void()>& command) {
  if (command) {
    command();
  } else {
    DesktopActions::current().Beep();
  }
}

}  // namespace

void Set(const Commands& commands) { Installed() = commands; }

void SelectNewCustomTemplatesFolder() {
  if (Installed().SelectNewCustomTemplatesFolder) Installed().SelectNewCustomTemplatesFolder();
}

void ShowCustomTemplatesFolder() { RunOrBeep(Installed().ShowCustomTemplatesFolder); }

void ShowTemplateProblems() { RunOrBeep(Installed().ShowTemplateProblems); }

}  // namespace TemplateFolderCommands
