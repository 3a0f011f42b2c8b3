/*
 * Links menu commands to their code by name: the functions in the given actions are handed to the
 * handlers under the name of the menu item that runs them. A chosen item is later looked up by its
 * object name alone, so a name here must match that item's name.
 */
#include "app/ApplicationAddMenuHandlers.h"

#include "app/MenuHandlers.h"

void ApplicationAddMenuHandlers(MenuHandlers& handlers, const ApplicationMenuActions& actions) {
  // Generic so that each action keeps its own type: the compiler then picks the Add overload for
  // functions without an argument or the one for functions that take the index.
  const auto add = [&handlers](const char* name, const auto& action) {
    handlers.Add(QString::fromLatin1(name), action);
  };
  add("DiagnosticsIncludeZOBStructureCommentsInOutput", actions.DiagnosticsIncludeZOBStructureCommentsInOutput_Action);
  add("DiagnosticsVerifyDatabaseFileMatchesCurrentStructure",
      actions.DiagnosticsVerifyDatabaseFileMatchesCurrentStructure_Action);
  add("EditPreferences", actions.EditPreferences_Action);
  add("FileCloneBuiltInTemplate", actions.FileCloneBuiltInTemplate_Action);
  add("FileCreateNewDatabase", actions.FileCreateNewDatabase_Action);
  add("FileLocateDatabase", actions.FileLocateDatabase_Action);
  add("FileOpenCustomTemplatesFolder", actions.FileOpenCustomTemplatesFolder_Action);
  add("FileReloadTemplates", actions.FileReloadTemplates_Action);
  add("FileShowDatabaseLocation", actions.FileShowDatabaseLocation_Action);
  add("FileShowTemplateProblems", actions.FileShowTemplateProblems_Action);
  add("HelpHelp", actions.HelpHelp_Action);
  add("TestTestWalk", actions.TestTestWalk_Action);
  add("UtilitiesTemplateAssembler", actions.UtilitiesTemplateAssembler_Action);
  add("UtilitiesTypeExtractor", actions.UtilitiesTypeExtractor_Action);
  add("AppleAbout", actions.AppleAbout_Action);
  add("AppleCheckForUpdates", actions.AppleCheckForUpdates_Action);
  add("FileNew", actions.FileNew_Action);
  add("FileOpen", actions.FileOpen_Action);
}
