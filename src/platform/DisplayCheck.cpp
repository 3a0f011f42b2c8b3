#include "platform/DisplayCheck.h"

#include <QByteArray>
#include <QList>
#include <QtGlobal>

namespace {

bool IsSet(const char* name) { return !qgetenv(name).trimmed().isEmpty(); }

// One entry of QT_QPA_PLATFORM (a platform name, then its options after a
// colon).
bool CanShowOn(const QByteArray& entry) {
  const QByteArray name = entry.split(':').first().trimmed();
  if (name.startsWith("xcb")) return IsSet("DISPLAY");
  if (name.startsWith("wayland")) return IsSet("WAYLAND_DISPLAY");
  return !name.isEmpty();
}

}  // namespace

namespace DisplayCheck {

bool HasDisplay() {
  const QByteArray chosen = qgetenv("QT_QPA_PLATFORM").trimmed();
  if (chosen.isEmpty()) return IsSet("DISPLAY") || IsSet("WAYLAND_DISPLAY");
  // Qt tries the platforms of a list in turn.
  for (const QByteArray& entry : chosen.split(';'))
    if (CanShowOn(entry)) return true;
  return false;
}

}  // namespace DisplayCheck
