/*
 * Routes the empty key to a plain text and each other key to a dictionary made on demand. The
 * lookups go through find, so absence is decided in one place.
 */
#include "model/NoteSections.h"

const QString* NoteSections::find(const QString& key) const {
  if (key.isEmpty()) return pHasMain ? &pMain : nullptr;
  return pOthers ? pOthers->find(key) : nullptr;
}

QString NoteSections::value(const QString& key) const {
  const QString* text = find(key);
  return text == nullptr ? QString() : *text;
}

void NoteSections::insert(const QString& key, const QString& text) {
  if (key.isEmpty()) {
    pMain = text;
    pHasMain = true;
    return;
  }
  if (!pOthers) pOthers = std::make_unique<CIDictionary<QString>>();
  pOthers->insert(key, text);
}

QStringList NoteSections::keys() const {
  QStringList result;
  // The main section is listed first even when it was inserted after other keys.
  if (pHasMain) result.append(QString());
  if (pOthers) result.append(pOthers->keys());
  return result;
}
