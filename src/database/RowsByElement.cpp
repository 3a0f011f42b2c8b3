/*
 * Looks up filed row positions by element id and builds row sets over the one shared table of
 * cells.
 */
#include "database/RowsByElement.h"

// Members initialise in declaration order, so pRows already holds the moved pointer when the
// column names are read through it; rows must not be null.
RowsByElement::RowsByElement(RowSetRef rows)
    : pRows(std::move(rows)), pColumns(std::make_shared<const RowSetColumns>(pRows->ColumnNames())) {}

bool RowsByElement::Has(qint64 elementID) const {
  // constFind adds no entry for an unknown id.
  const auto it = pPositions.constFind(elementID);
  return it != pPositions.cend() && !it->empty();
}

std::unique_ptr<RowSet> RowsByElement::Group(SQLiteDatabase* db, qint64 elementID) const {
  return MakeRowSet(db, RowsOf(elementID));
}

std::unique_ptr<RowSet> RowsByElement::MakeRowSet(SQLiteDatabase* db, Rows rows) const {
  // A default-made instance has read nothing: its row sets have no columns.
  if (!pColumns)
    return std::make_unique<RowSet>(db, std::make_shared<const RowSetColumns>(QStringList()),
                                    std::make_shared<RowTable>(0), Rows());
  return std::make_unique<RowSet>(db, pColumns, pRows->Table(), std::move(rows));
}

int RowsByElement::ColumnIndex(const QString& name) const {
  const int* index = pColumns ? pColumns->Find(name) : nullptr;
  return index ? *index : -1;
}
