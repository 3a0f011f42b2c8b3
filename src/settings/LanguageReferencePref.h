#pragma once

#include <QString>

class kova_Preferences;

// The preference that names the address the documentation links the
// language's built-in types under: a page's address is it followed by the
// type's page name. A file without the key, or with the empty text under
// it, leaves the build its own address. Only an http or https address
// (IsWebAddress) is ever stored, since every page's href holds it.
namespace LanguageReferencePref {

inline const QString kKey = QStringLiteral("LanguageReferenceURL");

// The stored address, trimmed; the empty text for none, and for a stored
// text that is not an http or https address.
QString Read(const kova_Preferences& prefs);

// Stores the address, trimmed, in memory (the caller saves the file); the
// empty text stands for the build's own address and adds no key to a store
// without one. False, storing nothing, for any other text that is not an
// http or https address.
bool Write(kova_Preferences& prefs, const QString& address);

}  // namespace LanguageReferencePref
