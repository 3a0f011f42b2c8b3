#pragma once

#include "platform/TextCase.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

// A dictionary whose text keys compare without regard to case. It keeps the
// spelling a key had when it was first inserted and the order of insertion.
template <typename V>
class CIDictionary {
 public:
  qsizetype count() const { return static_cast<qsizetype>(pEntries.size()); }
  bool isEmpty() const { return pEntries.empty(); }

  bool hasKey(const QString& key) const { return pIndex.contains(textKey(key)); }

  // Sets the value; a new key goes to the end, an existing one keeps its
  // place and its first spelling.
  void insert(const QString& key, const V& value) { (*this)[key] = value; }

  V value(const QString& key, const V& fallback = V()) const {
    auto it = pIndex.constFind(textKey(key));
    return it == pIndex.constEnd() ? fallback : pEntries[*it].second;
  }

  // Pointer to the stored value, or nullptr when the key is absent.
  const V* find(const QString& key) const {
    auto it = pIndex.constFind(textKey(key));
    return it == pIndex.constEnd() ? nullptr : &pEntries[*it].second;
  }

  V& operator[](const QString& key) {
    const QString folded = textKey(key);
    auto it = pIndex.constFind(folded);
    if (it != pIndex.constEnd()) return pEntries[*it].second;
    pIndex.insert(folded, count());
    pEntries.emplace_back(key, V());
    return pEntries.back().second;
  }

  bool remove(const QString& key) {
    auto it = pIndex.find(textKey(key));
    if (it == pIndex.end()) return false;
    const qsizetype at = *it;
    pIndex.erase(it);
    pEntries.erase(pEntries.begin() + at);
    for (auto& index : pIndex)
      if (index > at) --index;
    return true;
  }

  void clear() {
    pEntries.clear();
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
  std::vector<std::pair<QString, V>> pEntries;
  QHash<QString, qsizetype> pIndex;  // folded key -> position in pEntries
};
