/*
 * Routes desktop requests to the object last registered, or to one that refuses them while the
 * pointer is null.
 */
#include "platform/DesktopActions.h"

#include <atomic>

namespace {

class InertDesktopActions : public DesktopActions {
 public:
  bool OpenUrl(const QUrl&) override { return false; }
  bool ShowFolder(const QString&) override { return false; }
  void Beep() override {}
};

std::atomic<DesktopActions*> gCurrent{nullptr};

}  // namespace

DesktopActions& DesktopActions::current() {
  // Built on first use, so a call during static initialisation finds it too.
  static InertDesktopActions inert;
  DesktopActions* actions = gCurrent.load();
  return actions ? *actions : inert;
}

void DesktopActions::setCurrent(DesktopActions* actions) { gCurrent.store(actions); }
