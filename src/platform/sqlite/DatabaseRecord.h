#pragma once

#include "platform/CIDictionary.h"

#include <QString>
#include <QVariant>

// Column values of a row to insert, by column name (insertion order kept).
// An empty text is stored as '' and never as NULL.
class DatabaseRecord {
 public:
  void TextColumn(const QString& name, const QString& value) { pValues.insert(name, value.isNull() ? QString("") : value); }
  void Int64Column(const QString& name, qint64 value) { pValues.insert(name, value); }
  void IntegerColumn(const QString& name, qint64 value) { pValues.insert(name, value); }
  void BooleanColumn(const QString& name, bool value) { pValues.insert(name, value ? 1 : 0); }

  const CIDictionary<QVariant>& Values() const { return pValues; }
  bool HasColumn(const QString& name) const { return pValues.hasKey(name); }
  QVariant Value(const QString& name) const { return pValues.value(name); }

 private:
  CIDictionary<QVariant> pValues;
};
