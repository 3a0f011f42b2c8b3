#pragma once

#include "platform/CIDictionary.h"

#include <QString>
#include <QStringList>
#include <memory>

// An item's note split into named sections, keys compared without regard to
// case and kept in the order they were first inserted. Nearly every note
// has only its main section (the empty key, always inserted first), and
// every item loaded for a build keeps one: that section is held as a plain
// text, and a dictionary is made only for a note with more sections.
class NoteSections {
 public:
  bool hasKey(const QString& key) const { return find(key) != nullptr; }
  // Pointer to the stored text, or nullptr when the key is absent.
  const QString* find(const QString& key) const;
  QString value(const QString& key) const;
  // Sets the text; a new key goes to the end, an existing one keeps its place.
  void insert(const QString& key, const QString& text);
  QStringList keys() const;

 private:
  bool pHasMain = false;
  QString pMain;                                    // the text under the empty key
  std::unique_ptr<CIDictionary<QString>> pOthers;   // every other key; none until one is inserted
};
