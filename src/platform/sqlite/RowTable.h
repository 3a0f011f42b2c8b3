#pragma once

#include <QByteArray>
#include <QString>
#include <QVariant>
#include <QtGlobal>
#include <vector>

// The cells of a select's rows, row after row in one buffer, each typed as
// SQLite handed it out: NULL, an integer, a real, a text or a blob. A text
// or blob cell refers to a string kept once beside the cells, which cells
// of equal value may share. Reads are const and may come from several
// threads at once; Set is for the single owner of the table.
class RowTable {
 public:
  enum class Kind : quint8 { Null, Integer, Real, Text, Blob };
  struct Cell {
    Kind kind = Kind::Null;
    union {
      qint64 integer;
      double real;
      size_t string;  // in texts or blobs, by kind
    };
    Cell() : integer(0) {}
  };

  explicit RowTable(int columnCount) : pColumnCount(columnCount) {}

  int ColumnCount() const { return pColumnCount; }
  qsizetype RowCount() const {
    return pColumnCount > 0 ? static_cast<qsizetype>(pCells.size()) / pColumnCount : pRowsWithoutCells;
  }

  // Appending, cell after cell, a whole row at a time.
  void AppendNull() { AppendCell(Kind::Null); }
  void AppendInteger(qint64 value);
  void AppendReal(double value);
  // A new text; its position in the texts, for a later cell to share.
  size_t AppendText(QString text);
  void AppendSharedText(size_t text);
  void AppendBlob(QByteArray bytes);
  // A cell given as a QVariant: invalid for NULL, a number, a text or bytes.
  void Append(const QVariant& value);
  // Counts a row of a result without columns.
  void AppendRowWithoutCells() { ++pRowsWithoutCells; }
  // Every row of a table of as many columns, after this one's; the other
  // table is left empty.
  void AppendRows(RowTable&& rows);
  // Room for the rows of those tables after this one's, made once before
  // they are appended: appending each would move the cells made so far.
  void ReserveForRowsOf(const std::vector<const RowTable*>& tables);

  const Cell& At(qsizetype row, int column) const {
    return pCells[static_cast<size_t>(row) * static_cast<size_t>(pColumnCount) + static_cast<size_t>(column)];
  }
  // The text of a text cell.
  const QString& TextOf(const Cell& cell) const { return pTexts[cell.string]; }
  // The cell as a QVariant: qint64, double, QString, QByteArray, or an
  // invalid QVariant for NULL.
  QVariant Value(qsizetype row, int column) const;
  // Overwrites a cell with a text or an integer value (what an edit sets).
  void Set(qsizetype row, int column, const QVariant& value);

 private:
  Cell& AppendCell(Kind kind);

  int pColumnCount;
  qsizetype pRowsWithoutCells = 0;
  std::vector<Cell> pCells;
  std::vector<QString> pTexts;
  std::vector<QByteArray> pBlobs;
};
