#pragma once

#include <functional>

// What the dialogs ask of the application object, reached through hooks the
// application sets at start-up, since the dialogs are built before it.
namespace DialogHooks {

// Opens the help pages; does nothing while unset.
void SetShowHelp(std::function<void()> showHelp);
void ShowHelp();

}  // namespace DialogHooks
