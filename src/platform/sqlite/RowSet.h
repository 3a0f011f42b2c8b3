#pragma once

#include "platform/CIDictionary.h"
#include "platform/RuntimeException.h"
#include "platform/sqlite/RowTable.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <optional>
#include <vector>

class SQLiteDatabase;

// A column a row set does not have was asked for.
ZOB_DECLARE_EXCEPTION(MissingColumnException, RuntimeException);

// The column names of a result and their look-up without regard to case
// (a join may name a column twice; the first one answers, as SQLite's own
// lookup by name does). Shared by every row set one kept statement makes:
// a store reads row after row through the same few selects.
class RowSetColumns {
 public:
  explicit RowSetColumns(QStringList names);
  const QStringList& Names() const { return pNames; }
  const int* Find(const QString& name) const { return pIndex.find(name); }

 private:
  QStringList pNames;
  CIDictionary<int> pIndex;
};
using RowSetColumnsRef = std::shared_ptr<const RowSetColumns>;

// The materialised result of a select: every row is read when the select
// runs, so the statement is finished before the caller steps through it.
// The cells are held in a table that row sets made from the same read share
// (a group of its rows is a row set of its own, naming rows of that table).
// Columns are found by name without regard to case; NULL reads as 0, False or
// the empty text. Reading a column the result does not have raises
// MissingColumnException (HasColumn tells first).
//
// A row can be edited: Edit(table) opens the current row, the Set... calls
// change its columns, and Update() writes the changed columns back with
// "UPDATE <table> SET ... WHERE id=?" (the row must have an "id" column).
// Only the changed columns are written, each as a bound value. Setting a
// column outside an edit raises RuntimeException; moving to another row
// abandons an edit that was not written.
class RowSet {
 public:
  // Rows of cells given as QVariants, one for each column.
  RowSet(SQLiteDatabase* database, QStringList columns, const std::vector<std::vector<QVariant>>& rows);
  // Every row of the table, in its order.
  RowSet(SQLiteDatabase* database, RowSetColumnsRef columns, std::shared_ptr<RowTable> table);
  // The rows of the table at those positions, in that order.
  RowSet(SQLiteDatabase* database, RowSetColumnsRef columns, std::shared_ptr<RowTable> table,
         std::vector<qsizetype> rows);

  // Cursor over the rows; starts on the first row.
  bool AtEnd() const { return pCurrent >= RowCount(); }
  void MoveNext();
  void MoveFirst() { pCurrent = 0; }
  // Onto the row at that 0-based position (RowCount() and beyond: the end).
  // Like MoveNext, it abandons an edit that was not written.
  void MoveTo(qsizetype row);
  qsizetype RowCount() const { return static_cast<qsizetype>(pRows.size()); }
  // Orders the rows by an integer column, ascending (equal values keep their
  // order), as "ORDER BY" that column would, and moves to the first row. For
  // a select SQLite answers through an index, where its own ORDER BY would
  // copy every row into a sorter first.
  void SortByInt64Column(const QString& name);

  QStringList ColumnNames() const { return pColumns->Names(); }

  // The cells, for a reader that regroups rows into row sets of their own,
  // and the table position of the row at a 0-based position of this set.
  const std::shared_ptr<RowTable>& Table() const { return pTable; }
  qsizetype TableRow(qsizetype row) const { return pRows.at(static_cast<size_t>(row)); }
  bool HasColumn(const QString& name) const { return pColumns->Find(name) != nullptr; }

  // Typed reads of the current row. Past the end they raise
  // OutOfBoundsException; a missing column raises MissingColumnException.
  QString TextColumn(const QString& name) const;
  qint64 Int64Column(const QString& name) const;
  bool BooleanColumn(const QString& name) const;  // 0/1 and "true"/"false"
  QVariant Value(const QString& name) const;      // null QVariant for NULL

  // The same reads by a name the code spells out ("name"): every row of a
  // walk asks for the same few, so after its first read such a name is found
  // by its address, with no text made or folded for it.
  template <size_t N>
  QString TextColumn(const char (&name)[N]) const { return TextOf(LiteralCell(name, N)); }
  template <size_t N>
  qint64 Int64Column(const char (&name)[N]) const { return Int64Of(LiteralCell(name, N)); }
  template <size_t N>
  bool BooleanColumn(const char (&name)[N]) const { return BooleanOf(LiteralCell(name, N)); }
  template <size_t N>
  QVariant Value(const char (&name)[N]) const { return ValueOf(LiteralCell(name, N)); }
  // The integer a cell holds as stored; none for NULL, a real, a text or a
  // blob. Raises as the reads do.
  template <size_t N>
  std::optional<qint64> StoredInteger(const char (&name)[N]) const {
    const CellRef cell = LiteralCell(name, N);
    if (cell.cell.kind != RowTable::Kind::Integer) return std::nullopt;
    return cell.cell.integer;
  }

  // Editing the current row.
  void Edit(const QString& table);
  bool IsEditing() const { return !pEditTable.isEmpty(); }
  void SetTextColumn(const QString& name, const QString& value);
  void SetInt64Column(const QString& name, qint64 value);
  void SetBooleanColumn(const QString& name, bool value);
  // Writes the edited columns; false (and the database's error set) on failure.
  bool Update();

 private:
  // A cell of the current row and the table that holds its text.
  struct CellRef {
    const RowTable& table;
    const RowTable::Cell& cell;
    qsizetype row;
    int column;
  };
  int ColumnOfCurrentRow(const QString& name) const;  // raises as the reads do
  CellRef Cell(const QString& name) const;
  CellRef CellAt(int column) const;
  // The cell of a spelled-out name; `capacity` bounds its length.
  CellRef LiteralCell(const char* name, size_t capacity) const;
  static QVariant ValueOf(const CellRef& cell) { return cell.table.Value(cell.row, cell.column); }
  static QString TextOf(const CellRef& cell);
  static qint64 Int64Of(const CellRef& cell);
  static bool BooleanOf(const CellRef& cell);
  void SetCell(const QString& name, const QVariant& value);
  void AbandonEdit();

  SQLiteDatabase* pDatabase;
  RowSetColumnsRef pColumns;
  // Columns already found, under the spelling the caller used: every row
  // asks for the same names, so each is folded once per result, not per read.
  mutable QHash<QString, int> pColumnsAsAsked;
  // Spelled-out names already found: their address, their text as read there
  // and their column. Few, so searched in order.
  struct LiteralColumn {
    const char* address;
    QByteArray spelled;
    int column;
  };
  mutable std::vector<LiteralColumn> pLiteralColumns;
  std::shared_ptr<RowTable> pTable;
  std::vector<qsizetype> pRows;  // table positions, in this set's order
  qsizetype pCurrent = 0;
  QString pEditTable;
  QStringList pEditedColumns;
};

using RowSetRef = std::shared_ptr<RowSet>;
