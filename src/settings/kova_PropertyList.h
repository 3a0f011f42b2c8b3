#pragma once

#include "settings/kova_DictProperty.h"

#include <QByteArray>
#include <cstddef>

// A property list: one root dictionary of typed values, its keyed and indexed
// operations forwarded to that dictionary, and its XML text. A list is moved,
// never copied; the value objects in it are shared with whoever took them.
class kova_PropertyList {
 public:
  kova_PropertyList();
  // Reads XML property-list text. Text that is not well-formed XML, or not a
  // version 1 "plist" with a "dict", gives an empty list and no error; a value
  // that cannot be built (a date the date reading refuses) raises its error.
  // The bytes form lets the XML declaration name the text encoding.
  explicit kova_PropertyList(const QString& xml);
  explicit kova_PropertyList(const QByteArray& xml);

  kova_PropertyList(kova_PropertyList&&) = default;
  kova_PropertyList& operator=(kova_PropertyList&&) = default;
  kova_PropertyList(const kova_PropertyList&) = delete;
  kova_PropertyList& operator=(const kova_PropertyList&) = delete;

  void Add(const QString& key, bool value) { pRoot->Add(key, value); }
  void Add(const QString& key, const SharedDate& date) { pRoot->Add(key, date); }
  void Add(const QString& key, double value) { pRoot->Add(key, value); }
  void Add(const QString& key, qint64 value) { pRoot->Add(key, value); }
  void Add(const QString& key, const std::shared_ptr<kova_PropertyCore>& value) { pRoot->Add(key, value); }
  void Add(const QString& key, const QString& text) { pRoot->Add(key, text); }
  void Add(const QString& key, int value) { pRoot->Add(key, value); }
  void Add(const QString& key, const char* text) { pRoot->Add(key, text); }
  void Add(const QString& key, std::nullptr_t) = delete;

  // Drops the whole tree for a new empty root; objects taken from it earlier
  // stay valid for their holders.
  void Clear();
  bool Contains(const std::shared_ptr<kova_PropertyCore>& value) const { return pRoot->Contains(value); }
  qint64 Count() const { return pRoot->Count(); }
  std::shared_ptr<kova_PropertyCore> GetItem(qint64 index) const { return pRoot->GetItem(index); }
  std::shared_ptr<kova_PropertyCore> GetItem(const QString& key) const { return pRoot->GetItem(key); }
  QString GetItemAsString(qint64 index) const { return pRoot->GetItemAsString(index); }
  QString GetItemAsString(const QString& key) const { return pRoot->GetItemAsString(key); }
  QString GetKey(qint64 index) const { return pRoot->GetKey(index); }
  bool HasKey(const QString& key) const { return pRoot->HasKey(key); }
  void Remove(const QString& key) { pRoot->Remove(key); }

  // The whole list as XML property-list text: the XML declaration, the
  // document type, and "plist" holding the root dictionary indented by tabs.
  // Raises NilObjectException for a date value without a date.
  QString GetXMLString() const;

 private:
  void ReadDocument(const XMLNode* document);

  std::shared_ptr<kova_DictProperty> pRoot;  // never nullptr
};
