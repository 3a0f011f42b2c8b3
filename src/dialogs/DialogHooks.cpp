/*
 * Holds one callback for the whole process; setting it again replaces the former.
 */
#include "dialogs/DialogHooks.h"

namespace {
std::function<void()> gShowHelp;
}

namespace DialogHooks {

void SetShowHelp(std::function<void()> showHelp) { gShowHelp = std::move(showHelp); }

void ShowHelp() {
  if (gShowHelp) gShowHelp();
}

}  // namespace DialogHooks
