#pragma once

#include <functional>

class MenuHandlers;

// The application's eighteen menu commands, supplied by the application:
// the first fourteen are the application object's own, the last four the
// application base's. Each answers True when it dealt with the command; the
// two of items with an index receive it. An empty one is not registered.
struct ApplicationMenuActions {
  std::function<bool()> DiagnosticsIncludeZOBStructureCommentsInOutput_Action;
  std::function<bool()> DiagnosticsVerifyDatabaseFileMatchesCurrentStructure_Action;
  std::function<bool(int)> EditPreferences_Action;
  std::function<bool()> FileCloneBuiltInTemplate_Action;
  std::function<bool()> FileCreateNewDatabase_Action;
  std::function<bool()> FileLocateDatabase_Action;
  std::function<bool(int)> FileOpenCustomTemplatesFolder_Action;
  std::function<bool()> FileReloadTemplates_Action;
  std::function<bool()> FileShowDatabaseLocation_Action;
  std::function<bool()> FileShowTemplateProblems_Action;
  std::function<bool()> HelpHelp_Action;
  std::function<bool()> TestTestWalk_Action;
  std::function<bool()> UtilitiesTemplateAssembler_Action;
  std::function<bool()> UtilitiesTypeExtractor_Action;
  std::function<bool()> AppleAbout_Action;
  std::function<bool()> AppleCheckForUpdates_Action;
  std::function<bool()> FileNew_Action;
  std::function<bool()> FileOpen_Action;
};

// Registers each command under the name of the item it serves, in the
// order above.
void ApplicationAddMenuHandlers(MenuHandlers& handlers, const ApplicationMenuActions& actions);
