/*
 * Holds one process-wide pointer, which setCurrent replaces outright and current hands back.
 */
#include "app/AppWindows.h"

namespace {
AppWindows* gWindows = nullptr;
}

AppWindows* AppWindows::current() { return gWindows; }

void AppWindows::setCurrent(AppWindows* windows) { gWindows = windows; }
