#pragma once

#include <functional>

// The application's three commands that the template popup's command rows
// start: choosing the custom templates folder, showing it, and listing the
// template sets skipped when loading. Start-up sets them to the
// application's; until then the first does nothing and the other two beep.
namespace TemplateFolderCommands {

struct Commands {
  std::function<void()> SelectNewCustomTemplatesFolder;
  std::function<void()> ShowCustomTemplatesFolder;
  std::function<void()> ShowTemplateProblems;
};

void Set(const Commands& commands);

void SelectNewCustomTemplatesFolder();
void ShowCustomTemplatesFolder();
void ShowTemplateProblems();

}  // namespace TemplateFolderCommands
