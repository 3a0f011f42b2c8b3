#pragma once

#include "platform/TextCase.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <cstring>
#include <type_traits>
#include <utility>
#include <vector>

// A key that is looked up again and again (a template node's name): what a
// search needs to know of it, whether it is ASCII and its tag, is worked out
// once instead of on every search. A non-ASCII key keeps its folded form.
class CIKey {
 public:
  CIKey(const QString& text)  // NOLINT(google-explicit-constructor): a pass entry names its key in braces
      : pText(text), pAscii(isAscii(text)), pFolded(pAscii ? QString() : textKey(text)),
        pTag(tagOf(pAscii ? pText : pFolded)) {}

  const QString& text() const { return pText; }

 private:
  friend class CIKeyView;
  template <typename V>
  friend class CIDictionary;

  static bool isAscii(const QString& key) {
    const QChar* chars = key.constData();
    for (qsizetype i = 0; i < key.size(); ++i)
      if (chars[i].unicode() >= 0x80) return false;
    return true;
  }

  static char16_t asciiLower(char16_t c) {
    return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + (u'a' - u'A')) : c;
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

  QString pText;
  bool pAscii;
  QString pFolded;  // textKey of a non-ASCII key; null for an ASCII one
  quint32 pTag;
};

// What a search of a CIDictionary reads of its key: borrowed from a CIKey,
// or worked out for a text asked once. Made for the one search, as the
// argument of a dictionary's function.
class CIKeyView {
 public:
  CIKeyView(const CIKey& key) : pText(key.pText), pAscii(key.pAscii), pFolded(key.pFolded), pTag(key.pTag) {}
  CIKeyView(const QString& key) : pText(key), pAscii(CIKey::isAscii(key)), pFolded(foldedOf(key)), pTag(tagOf()) {}
  // Any other text (a literal): held as a QString for the search.
  template <typename T>
    requires(std::is_convertible_v<const T&, QString> && !std::is_same_v<T, QString> && !std::is_same_v<T, CIKey>)
  CIKeyView(const T& key)
      : pHeld(key), pText(pHeld), pAscii(CIKey::isAscii(pHeld)), pFolded(foldedOf(pHeld)), pTag(tagOf()) {}
  CIKeyView(const CIKeyView&) = delete;
  CIKeyView& operator=(const CIKeyView&) = delete;

 private:
  template <typename V>
  friend class CIDictionary;

  const QString& foldedOf(const QString& key) {
    if (!pAscii) pFoldedHeld = textKey(key);
    return pFoldedHeld;
  }
  quint32 tagOf() const { return CIKey::tagOf(pAscii ? pText : pFolded); }

  // Declared first: the references below may refer to them.
  QString pHeld;
  QString pFoldedHeld;
  const QString& pText;
  const bool pAscii;
  const QString& pFolded;  // null for an ASCII key
  const quint32 pTag;
};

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

  bool hasKey(const CIKeyView& key) const { return positionOf(key) >= 0; }

  // Sets the value; a new key goes to the end, an existing one keeps its
  // place and its first spelling.
  void insert(const CIKeyView& key, const V& value) { (*this)[key] = value; }

  V value(const CIKeyView& key, const V& fallback = V()) const {
    const qsizetype at = positionOf(key);
    return at < 0 ? fallback : pEntries[at].second;
  }

  // Pointer to the stored value, or nullptr when the key is absent.
  const V* find(const CIKeyView& key) const {
    const qsizetype at = positionOf(key);
    return at < 0 ? nullptr : &pEntries[at].second;
  }

  V& operator[](const CIKeyView& key) {
    const qsizetype at = positionOf(key);
    if (at >= 0) return pEntries[at].second;
    pFolded.push_back(key.pFolded);
    pEntries.emplace_back(key.pText, V());
    pTags.push_back(key.pTag);
    pMask |= maskBit(key.pTag);
    if (!pIndex.isEmpty())
      pIndex.insert(foldedAt(count() - 1), count() - 1);
    else if (count() >= kIndexedFrom)
      for (qsizetype i = 0; i < count(); ++i) pIndex.insert(foldedAt(i), i);
    return pEntries.back().second;
  }

  bool remove(const CIKeyView& key) {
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
  // An ASCII key up to this long is lowered on the stack for a search of
  // the index; a longer one is folded into a text of its own.
  static constexpr qsizetype kLoweredOnStack = 128;

  static char16_t asciiLower(char16_t c) { return CIKey::asciiLower(c); }

  // Whether two texts of ASCII characters are equal without regard to case.
  static bool asciiEquals(const QString& a, const QString& b) {
    if (a.size() != b.size()) return false;
    // A key is nearly always asked for spelt as it was stored.
    if (std::memcmp(a.constData(), b.constData(), size_t(a.size()) * sizeof(QChar)) == 0) return true;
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

  static quint64 maskBit(quint32 tag) { return quint64(1) << ((tag >> 11) & 63); }

  QString foldedAt(qsizetype i) const { return pFolded[i].isNull() ? textKey(pEntries[i].first) : pFolded[i]; }

  // The index holds folded keys: an ASCII key is lowered where it is
  // searched, with no text of its own to allocate when it is short.
  qsizetype indexedPositionOf(const CIKeyView& key) const {
    if (!key.pAscii) return pIndex.value(key.pFolded, -1);
    const qsizetype size = key.pText.size();
    if (size > kLoweredOnStack) return pIndex.value(textKey(key.pText), -1);
    char16_t lowered[kLoweredOnStack];
    const QChar* chars = key.pText.constData();
    for (qsizetype i = 0; i < size; ++i) lowered[i] = asciiLower(chars[i].unicode());
    return pIndex.value(QString::fromRawData(reinterpret_cast<const QChar*>(lowered), size), -1);
  }

  // An ASCII entry keeps no folded copy and is compared with its key as
  // stored; another entry's folded copy (a Kelvin sign's is "k") is compared
  // as it is. Whether the key is ASCII, and a non-ASCII key's folded form,
  // come with the key, made once for it.
  qsizetype positionOf(const CIKeyView& key) const {
    if (!pIndex.isEmpty()) return indexedPositionOf(key);
    if ((pMask & maskBit(key.pTag)) == 0) return -1;
    if (key.pAscii) {
      for (qsizetype i = 0; i < count(); ++i)
        if (pTags[i] == key.pTag &&
            (pFolded[i].isNull() ? asciiEquals(key.pText, pEntries[i].first) : foldedEqualsAscii(pFolded[i], key.pText)))
          return i;
      return -1;
    }
    for (qsizetype i = 0; i < count(); ++i)
      if (pTags[i] == key.pTag &&
          (pFolded[i].isNull() ? foldedEqualsAscii(key.pFolded, pEntries[i].first) : key.pFolded == pFolded[i]))
        return i;
    return -1;
  }

  std::vector<std::pair<QString, V>> pEntries;
  std::vector<QString> pFolded;      // a non-ASCII entry's key as textKey folds it; null for an ASCII key
  QHash<QString, qsizetype> pIndex;  // folded key -> position; empty while the dictionary is small
  std::vector<quint32> pTags;        // the tag of each entry's key (CIKey)
  quint64 pMask = 0;                 // the maskBit of every tag held
};
