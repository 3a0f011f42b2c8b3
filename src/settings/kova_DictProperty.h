#pragma once

#include "platform/CIDictionary.h"
#include "settings/kova_PropertyCore.h"

#include <cstddef>

// Value objects under text keys that compare without regard to case. Entries
// keep the order in which their keys first came, and the spelling a key had
// then; indexes count from 1 in that order.
class kova_DictProperty : public kova_PropertyCore {
 public:
  kova_DictProperty() = default;
  // Reads the element's key and value pairs (see the reading rules in
  // PlistXML). nullptr gives an empty dictionary.
  explicit kova_DictProperty(const XMLNode* element);

  // Stores the value under the key, replacing an entry whose key equals it
  // without regard to case. A value object already somewhere below this
  // dictionary is not stored again; the other overloads always store a new
  // value.
  void Add(const QString& key, bool value);
  void Add(const QString& key, const SharedDate& date);
  void Add(const QString& key, double value);
  void Add(const QString& key, qint64 value);
  void Add(const QString& key, const std::shared_ptr<kova_PropertyCore>& value);
  void Add(const QString& key, const QString& text);
  // Literals: a plain int is an integer and a C string a text (without these
  // a C string would silently become a Boolean).
  void Add(const QString& key, int value) { Add(key, static_cast<qint64>(value)); }
  void Add(const QString& key, const char* text) { Add(key, QString::fromUtf8(text)); }
  void Add(const QString& key, std::nullptr_t) = delete;

  void Clear() { pChildren.clear(); }
  qint64 Count() const { return pChildren.count(); }
  // The index-th entry's value, or nullptr outside 1 to Count.
  std::shared_ptr<kova_PropertyCore> GetItem(qint64 index) const;
  std::shared_ptr<kova_PropertyCore> GetItem(const QString& key) const;
  // GetValueAsString of that value; the empty text when there is none.
  QString GetItemAsString(qint64 index) const;
  QString GetItemAsString(const QString& key) const;
  // The index-th key, or the empty text outside 1 to Count.
  QString GetKey(qint64 index) const;
  bool HasKey(const QString& key) const { return pChildren.hasKey(key); }
  void Remove(const QString& key) { pChildren.remove(key); }

  using kova_PropertyCore::Contains;
  bool Contains(const std::shared_ptr<kova_PropertyCore>& value, VisitedSet* visited) const override;
  QString GetTypeAsString() const override { return QStringLiteral("dict"); }
  std::unique_ptr<XMLNode> GetValueAsXMLElement(VisitedSet* visited, qint64 depth) const override;

 private:
  bool ValidIndex(qint64 index) const { return index >= 1 && index <= Count(); }

  CIDictionary<std::shared_ptr<kova_PropertyCore>> pChildren;
};
