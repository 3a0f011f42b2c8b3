#pragma once

#include "platform/sqlite/RowSet.h"

#include <QHash>
#include <QStringList>
#include <QVariant>
#include <QtGlobal>
#include <memory>
#include <vector>

class SQLiteDatabase;

// The rows of one read filed under element row ids: an element's own row,
// or its member rows handed out as a row set of their own. A row is filed
// by position, so filing copies nothing.
class RowsByElement {
 public:
  using Rows = std::vector<std::vector<QVariant>>;

  RowsByElement() = default;
  explicit RowsByElement(RowSetRef rows);

  void File(qint64 elementID, qsizetype position) { pPositions[elementID].push_back(position); }

  // Whether the element has a row filed.
  bool Has(qint64 elementID) const;

  // Counts the groups that will be taken: an element's rows once for each
  // time it is named. A row none of them will take any more is moved into
  // its last group instead of copied, so the read's rows are freed as the
  // elements are made, not kept until the last one. Without this call each
  // row is moved into the first group that takes it.
  void ExpectTakes(const QHash<qint64, qsizetype>& takesByElement);

  // The element's rows in the order they were filed; an empty row set with
  // the read's columns when it has none.
  std::unique_ptr<RowSet> TakeGroup(SQLiteDatabase* db, qint64 elementID);
  // The same rows as cells, to be put in order or made into a row set
  // later, on another thread.
  Rows TakeRows(qint64 elementID);
  // A row set of rows taken from this read; every one shares the read's
  // column look-up.
  std::unique_ptr<RowSet> MakeRowSet(SQLiteDatabase* db, Rows rows) const;
  // The position of a column in the read's rows; -1 when it has none.
  int ColumnIndex(const QString& name) const;

 private:
  RowSetRef pRows;
  RowSetColumnsRef pColumns;
  QHash<qint64, std::vector<qsizetype>> pPositions;  // element row id -> its rows, in filing order
  std::vector<qsizetype> pTakesLeft;                 // per row: the groups still to take it
};
