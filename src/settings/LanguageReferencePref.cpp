/*
 * Reads and writes one address preference, checking it in both directions, so an unusable stored
 * text reads as none.
 */
#include "settings/LanguageReferencePref.h"

#include "platform/WebAddress.h"
#include "settings/kova_Preferences.h"

namespace LanguageReferencePref {

QString Read(const kova_Preferences& prefs) {
  const QString stored = prefs.GetStringPref(kKey).trimmed();
  return IsWebAddress(stored) ? stored : QString();
}

bool Write(kova_Preferences& prefs, const QString& address) {
  const QString trimmed = address.trimmed();
  if (trimmed.isEmpty()) {
    // An existing key stays and gets the empty text in place of its address.
    if (prefs.GetProperty(kKey)) prefs.SetStringPref(kKey, trimmed);
    return true;
  }
  if (!IsWebAddress(trimmed)) return false;
  prefs.SetStringPref(kKey, trimmed);
  return true;
}

}  // namespace LanguageReferencePref
