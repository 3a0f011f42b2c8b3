#pragma once

#include "platform/sqlite/RowSet.h"

#include <QHash>
#include <QString>
#include <QtGlobal>
#include <memory>
#include <vector>

class SQLiteDatabase;

// The rows of one read filed under element row ids: an element's own row,
// or its member rows handed out as a row set of their own. A row is filed
// by its position in the read's cells, and a group's row set names the
// rows it takes in those cells, so neither filing nor taking copies a cell.
// The cells live as long as the last row set made from them.
class RowsByElement {
 public:
  using Rows = std::vector<qsizetype>;  // positions in the read's cells

  RowsByElement() = default;
  explicit RowsByElement(RowSetRef rows);

  // Files the row at that 0-based position of the read's row set.
  void File(qint64 elementID, qsizetype position) { pPositions[elementID].push_back(pRows->TableRow(position)); }

  // Whether the element has a row filed.
  bool Has(qint64 elementID) const;

  // The element's rows in the order they were filed; an empty row set with
  // the read's columns when it has none.
  std::unique_ptr<RowSet> Group(SQLiteDatabase* db, qint64 elementID) const;
  // The same rows as positions, to be put in order or made into a row set
  // later, on another thread.
  Rows RowsOf(qint64 elementID) const { return pPositions.value(elementID); }
  // A row set of rows of this read; every one shares the read's cells and
  // column look-up.
  std::unique_ptr<RowSet> MakeRowSet(SQLiteDatabase* db, Rows rows) const;
  // The position of a column in the read's rows; -1 when it has none.
  int ColumnIndex(const QString& name) const;
  // The read's cells; null for a default-made instance.
  const RowTable* Cells() const { return pRows ? pRows->Table().get() : nullptr; }

 private:
  RowSetRef pRows;
  RowSetColumnsRef pColumns;
  QHash<qint64, Rows> pPositions;  // element row id -> its rows, in filing order
};
