#pragma once

#include "settings/kova_PropertyCore.h"

#include <cstddef>
#include <vector>

// An ordered list of value objects, counted from 1. Absent entries may stand
// in it (stored through the value-object overloads) and count as items.
class kova_ArrayProperty : public kova_PropertyCore {
 public:
  kova_ArrayProperty() = default;
  // Reads the value elements among the element's children, in order; other
  // nodes are passed over. nullptr gives an empty array.
  explicit kova_ArrayProperty(const XMLNode* element);

  // Adds after the last item. A value object already somewhere below this
  // array is not added again; the other overloads always add a new value.
  void Append(bool value);
  void Append(const SharedDate& date);
  void Append(double value);
  void Append(qint64 value);
  void Append(const std::shared_ptr<kova_PropertyCore>& value);
  void Append(const QString& text);
  // Literals: a plain int is an integer and a C string a text (without these
  // a C string would silently become a Boolean).
  void Append(int value) { Append(static_cast<qint64>(value)); }
  void Append(const char* text) { Append(QString::fromUtf8(text)); }
  void Append(std::nullptr_t) = delete;

  void Clear() { pItems.clear(); }
  qint64 Count() const { return static_cast<qint64>(pItems.size()); }
  // The index-th item, or nullptr outside 1 to Count.
  std::shared_ptr<kova_PropertyCore> GetItem(qint64 index) const;

  // Puts the value before the index-th item; an index outside 1 to Count
  // does nothing (Append adds at the end).
  void Insert(qint64 index, bool value);
  void Insert(qint64 index, const SharedDate& date);
  void Insert(qint64 index, double value);
  void Insert(qint64 index, qint64 value);
  void Insert(qint64 index, const std::shared_ptr<kova_PropertyCore>& value);
  void Insert(qint64 index, const QString& text);
  void Insert(qint64 index, int value) { Insert(index, static_cast<qint64>(value)); }
  void Insert(qint64 index, const char* text) { Insert(index, QString::fromUtf8(text)); }
  void Insert(qint64 index, std::nullptr_t) = delete;

  // Removes the index-th item; an index outside 1 to Count does nothing.
  void Remove(qint64 index);

  using kova_PropertyCore::Contains;
  bool Contains(const std::shared_ptr<kova_PropertyCore>& value, VisitedSet* visited) const override;
  QString GetTypeAsString() const override { return QStringLiteral("array"); }
  std::unique_ptr<XMLNode> GetValueAsXMLElement(VisitedSet* visited, qint64 depth) const override;

 private:
  bool ValidIndex(qint64 index) const { return index >= 1 && index <= Count(); }
  void InsertNew(qint64 index, std::shared_ptr<kova_PropertyCore> value);

  std::vector<std::shared_ptr<kova_PropertyCore>> pItems;
};
