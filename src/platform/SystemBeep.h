#pragma once

#include <functional>

// The system beep, for engine code that refuses a request without words. The
// sound itself needs the widget library, so the application installs it as
// the hook at start-up; tests install a hook that counts.
namespace SystemBeep {

// Sounds the beep through the hook; does nothing while none is installed.
void Beep();

// An empty function removes the hook.
void SetHook(std::function<void()> hook);

}  // namespace SystemBeep
