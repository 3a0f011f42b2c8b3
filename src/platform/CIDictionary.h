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
// Most searches of a small one are for keys it does not hold (a template
// asks for every value among the few its loops set). Each key has a tag made
// of its length and its first and last letters, and the dictionary a mask
// with one bit per tag: the mask answers those searches without looking at
// an entry, and a search compares only the keys whose tag is the same.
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
    pFolded.push_back(isAscii(key) ? QString() : textKey(key));
    pEntries.emplace_back(key, V());
    pTags.push_back(tagOf(comparedAt(count() - 1)));
    pMask |= maskBit(pTags.back());
    if (!pIndex.isEmpty())
      pIndex.insert(foldedAt(count() - 1), count() - 1);
    else if (count() >= kIndexedFrom)
      for (qsizetype i = 0; i < count(); ++i) pIndex.insert(foldedAt(i), i);
    return pEntries.back().second;
  }

  bool remove(const QString& key) {
    const qsizetype at = positionOf(key);
    if (at < 0) return false;
    if (!pIndex.isEmpty()) {
      pIndex.remove(foldedAt(at));
      for (auto& index : pIndex)
        if (index > at) --index;
    }
    pEntries.erase(pEntries.begin() + at);
    pFolded.erase(pFolded.begin() + at);
    pTags.erase(pTags.begin() + at);
    pMask = 0;
    for (const quint32 tag : pTags) pMask |= maskBit(tag);
    return true;
  }

  void clear() {
    pEntries.clear();
    pFolded.clear();
    pIndex.clear();
    pTags.clear();
    pMask = 0;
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

  static bool isAscii(const QString& key) {
    const QChar* chars = key.constData();
    for (qsizetype i = 0; i < key.size(); ++i)
      if (chars[i].unicode() >= 0x80) return false;
    return true;
  }

  static char16_t asciiLower(char16_t c) {
    return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + (u'a' - u'A')) : c;
  }

  // Whether two texts of ASCII characters are equal without regard to case.
  static bool asciiEquals(const QString& a, const QString& b) {
    if (a.size() != b.size()) return false;
    const QChar* chars = a.constData();
    const QChar* other = b.constData();
    for (qsizetype i = 0; i < a.size(); ++i)
      if (asciiLower(chars[i].unicode()) != asciiLower(other[i].unicode())) return false;
    return true;
  }

  // Whether a folded text equals the ASCII text lowered.
  static bool foldedEqualsAscii(const QString& folded, const QString& ascii) {
    if (folded.size() != ascii.size()) return false;
    for (qsizetype i = 0; i < folded.size(); ++i)
      if (folded[i].unicode() != asciiLower(ascii[i].unicode())) return false;
    return true;
  }

  // The tag of a key: keys that compare alike share it. An ASCII key is
  // compared lowered, another one by its folded copy, so the tag is taken
  // from the lowered letters of that form.
  static quint32 tagOf(const QString& compared) {
    const qsizetype size = compared.size();
    if (size == 0) return 0;
    const quint32 first = asciiLower(compared[0].unicode());
    const quint32 last = asciiLower(compared[size - 1].unicode());
    return quint32(size) * 2654435761u ^ first * 40503u ^ last * 9176u;
  }
  static quint64 maskBit(quint32 tag) { return quint64(1) << ((tag >> 11) & 63); }

  // The form of entry i that searches compare with.
  const QString& comparedAt(qsizetype i) const { return pFolded[i].isNull() ? pEntries[i].first : pFolded[i]; }

  QString foldedAt(qsizetype i) const { return pFolded[i].isNull() ? textKey(pEntries[i].first) : pFolded[i]; }

  // An ASCII entry keeps no folded copy and is compared with its key as
  // stored; another entry's folded copy (a Kelvin sign's is "k") is compared
  // as it is. Whether the key is ASCII, and a non-ASCII key's folded form,
  // are found once per search, not once per entry.
  qsizetype positionOf(const QString& key) const {
    if (!pIndex.isEmpty()) return pIndex.value(textKey(key), -1);
    if (isAscii(key)) {
      const quint32 tag = tagOf(key);
      if ((pMask & maskBit(tag)) == 0) return -1;
      for (qsizetype i = 0; i < count(); ++i)
        if (pTags[i] == tag &&
            (pFolded[i].isNull() ? asciiEquals(key, pEntries[i].first) : foldedEqualsAscii(pFolded[i], key)))
          return i;
      return -1;
    }
    const QString folded = textKey(key);
    for (qsizetype i = 0; i < count(); ++i)
      if (pFolded[i].isNull() ? foldedEqualsAscii(folded, pEntries[i].first) : folded == pFolded[i]) return i;
    return -1;
  }

  std::vector<std::pair<QString, V>> pEntries;
  std::vector<QString> pFolded;      // a non-ASCII entry's key as textKey folds it; null for an ASCII key
  QHash<QString, qsizetype> pIndex;  // folded key -> position; empty while the dictionary is small
  std::vector<quint32> pTags;        // the tagOf of each entry's compared form
  quint64 pMask = 0;                 // the maskBit of every tag held
};
