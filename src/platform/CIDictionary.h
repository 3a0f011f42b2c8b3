#pragma once

#include "platform/TextCase.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

// A dictionary whose text keys compare without regard to case. It keeps the
// spelling a key had when it was first inserted and the order of insertion.
//
// Most dictionaries hold a handful of keys (an item's note sections, the
// values a template pass sets), and a build makes hundreds of thousands of
// them: those are searched in order, with no hash table to allocate and no
// folded copy of an ASCII key to make; a larger one gets its hash index.
template <typename V>
class CIDictionary {
 public:
  qsizetype count() const { return static_cast<qsizetype>(pEntries.size()); }
  bool isEmpty() const { return pEntries.empty(); }

  bool hasKey(const QString& key) const { return positionOf(key) >= 0; }

  // Sets the value; a new key goes to the end, an existing one keeps its
  // place and its first spelling.
  void insert(const QString& key, const V& value) { (*this)[key] = value; }

  V value(const QString& key, const V& fallback = V()) const {
    const qsizetype at = positionOf(key);
    return at < 0 ? fallback : pEntries[at].second;
  }

  // Pointer to the stored value, or nullptr when the key is absent.
  const V* find(const QString& key) const {
    const qsizetype at = positionOf(key);
    return at < 0 ? nullptr : &pEntries[at].second;
  }

  V& operator[](const QString& key) {
    const qsizetype at = positionOf(key);
    if (at >= 0) return pEntries[at].second;
    pFolded.push_back(textKey(key));
    pEntries.emplace_back(key, V());
    if (!pIndex.isEmpty())
      pIndex.insert(pFolded.back(), count() - 1);
    else if (count() >= kIndexedFrom)
      for (qsizetype i = 0; i < count(); ++i) pIndex.insert(pFolded[i], i);
    return pEntries.back().second;
  }

  bool remove(const QString& key) {
    const qsizetype at = positionOf(key);
    if (at < 0) return false;
    if (!pIndex.isEmpty()) {
      pIndex.remove(pFolded[at]);
      for (auto& index : pIndex)
        if (index > at) --index;
    }
    pEntries.erase(pEntries.begin() + at);
    pFolded.erase(pFolded.begin() + at);
    return true;
  }

  void clear() {
    pEntries.clear();
    pFolded.clear();
    pIndex.clear();
  }

  // Entries in insertion order.
  const QString& keyAt(qsizetype i) const { return pEntries[i].first; }
  const V& valueAt(qsizetype i) const { return pEntries[i].second; }
  V& valueAt(qsizetype i) { return pEntries[i].second; }

  QStringList keys() const {
    QStringList result;
    result.reserve(count());
    for (const auto& entry : pEntries) result.append(entry.first);
    return result;
  }

  auto begin() const { return pEntries.begin(); }
  auto end() const { return pEntries.end(); }

 private:
  static constexpr qsizetype kIndexedFrom = 12;

  // Whether the key folds to the folded key: an ASCII key is compared as
  // it stands, a key with other characters through its folded copy.
  static bool foldsTo(const QString& key, const QString& folded) {
    if (key.size() != folded.size()) return textKey(key) == folded;
    const QChar* chars = key.constData();
    const QChar* other = folded.constData();
    for (qsizetype i = 0; i < key.size(); ++i) {
      char16_t c = chars[i].unicode();
      if (c >= 0x80) return textKey(key) == folded;
      if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c + (u'a' - u'A'));
      if (c != other[i].unicode()) return false;
    }
    return true;
  }

  qsizetype positionOf(const QString& key) const {
    if (!pIndex.isEmpty()) return pIndex.value(textKey(key), -1);
    for (qsizetype i = 0; i < count(); ++i)
      if (foldsTo(key, pFolded[i])) return i;
    return -1;
  }

  std::vector<std::pair<QString, V>> pEntries;
  std::vector<QString> pFolded;      // each entry's key as textKey folds it
  QHash<QString, qsizetype> pIndex;  // folded key -> position; empty while the dictionary is small
};
