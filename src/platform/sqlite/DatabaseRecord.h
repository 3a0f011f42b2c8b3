#pragma once

#include <QString>
#include <QVariant>
#include <utility>
#include <vector>

// Column values of a row to insert, by column name (insertion order kept;
// names compare without regard to case, and setting a column again keeps its
// place and first spelling). An empty text is stored as '' and never as NULL.
//
// A store fills one record per item, so a record is a short list searched in
// order, and a column named in the code ("name") is made into text once per
// thread, not once per row.
class DatabaseRecord {
 public:
  // Room for the columns of the widest table's row from the start.
  DatabaseRecord() { pValues.reserve(kTypicalColumns); }

  void TextColumn(const QString& name, const QString& value) { Set(Named(name), TextValue(value)); }
  void Int64Column(const QString& name, qint64 value) { Set(Named(name), value); }
  void IntegerColumn(const QString& name, qint64 value) { Set(Named(name), value); }
  void BooleanColumn(const QString& name, bool value) { Set(Named(name), value ? 1 : 0); }

  template <size_t N>
  void TextColumn(const char (&name)[N], const QString& value) { Set(NameOf(name, N), TextValue(value)); }
  template <size_t N>
  void Int64Column(const char (&name)[N], qint64 value) { Set(NameOf(name, N), value); }
  template <size_t N>
  void IntegerColumn(const char (&name)[N], qint64 value) { Set(NameOf(name, N), value); }
  template <size_t N>
  void BooleanColumn(const char (&name)[N], bool value) { Set(NameOf(name, N), value ? 1 : 0); }

  qsizetype Count() const { return static_cast<qsizetype>(pValues.size()); }
  const QString& NameAt(qsizetype i) const { return pValues[static_cast<size_t>(i)].first; }
  const QVariant& ValueAt(qsizetype i) const { return pValues[static_cast<size_t>(i)].second; }
  bool HasColumn(const QString& name) const { return PositionOf(name) >= 0; }
  // The position of a column, or -1. A caller that goes through records of
  // much the same columns passes the place it expects the name at, tried
  // before the search.
  qsizetype PositionOf(const QString& name, qsizetype guess = -1) const;
  QVariant Value(const QString& name) const;  // an invalid QVariant for a column not named
  // The bits of the names left stay set: they only cost a search.
  void RemoveLast() { pValues.pop_back(); }

 private:
  // A column name with its NameBit.
  struct Name {
    const QString& text;
    quint64 bit;
  };
  static Name Named(const QString& name) { return {name, NameBit(name)}; }

  static QString TextValue(const QString& value) { return value.isNull() ? QString("") : value; }
  // The text of a spelled-out name and its bit, kept per thread by its address.
  static Name NameOf(const char* name, size_t capacity);
  void Set(Name name, QVariant value);
  // A bit that two names equal without regard to case always share, so a
  // name whose bit no held name has is not among them: most names a record
  // is filled with are new to it, and are known so without a search.
  static quint64 NameBit(const QString& name);

  static constexpr size_t kTypicalColumns = 24;

  std::vector<std::pair<QString, QVariant>> pValues;
  quint64 pNameBits = 0;  // the NameBit of every name held
};
