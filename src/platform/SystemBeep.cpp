/*
 * Beep copies the hook under the mutex and calls it unlocked, so a hook may call SetHook without
 * deadlocking.
 */
#include "platform/SystemBeep.h"

#include <QMutex>
#include <QMutexLocker>

namespace {
QMutex gMutex;
std::function<void()> gHook;
}  // namespace

namespace SystemBeep {

void Beep() {
  std::function<void()> hook;
  {
    QMutexLocker lock(&gMutex);
    hook = gHook;
  }
  if (hook) hook();
}

void SetHook(std::function<void()> hook) {
  QMutexLocker lock(&gMutex);
  gHook = std::move(hook);
}

}  // namespace SystemBeep
