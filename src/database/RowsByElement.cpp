#include "database/RowsByElement.h"

RowsByElement::RowsByElement(RowSetRef rows)
    : pRows(std::move(rows)),
      pColumns(std::make_shared<const RowSetColumns>(pRows->ColumnNames())),
      pTakesLeft(static_cast<size_t>(pRows->RowCount())) {}

bool RowsByElement::Has(qint64 elementID) const {
  const auto it = pPositions.constFind(elementID);
  return it != pPositions.cend() && !it->empty();
}

void RowsByElement::ExpectTakes(const QHash<qint64, qsizetype>& takesByElement) {
  for (auto it = pPositions.cbegin(); it != pPositions.cend(); ++it) {
    const qsizetype takes = takesByElement.value(it.key());
    for (const qsizetype position : *it) pTakesLeft[static_cast<size_t>(position)] += takes;
  }
}

std::unique_ptr<RowSet> RowsByElement::TakeGroup(SQLiteDatabase* db, qint64 elementID) {
  return MakeRowSet(db, TakeRows(elementID));
}

RowsByElement::Rows RowsByElement::TakeRows(qint64 elementID) {
  Rows rows;
  const auto it = pPositions.constFind(elementID);
  if (it != pPositions.cend()) {
    rows.reserve(it->size());
    for (const qsizetype position : *it) {
      qsizetype& left = pTakesLeft[static_cast<size_t>(position)];
      if (left > 0) --left;
      rows.push_back(left == 0 ? pRows->TakeRow(position) : pRows->CopyRow(position));
    }
  }
  return rows;
}

std::unique_ptr<RowSet> RowsByElement::MakeRowSet(SQLiteDatabase* db, Rows rows) const {
  // A default-made instance has read nothing: its row sets have no columns.
  if (!pColumns) return std::make_unique<RowSet>(db, QStringList(), std::move(rows));
  return std::make_unique<RowSet>(db, pColumns, std::move(rows));
}

int RowsByElement::ColumnIndex(const QString& name) const {
  const int* index = pColumns ? pColumns->Find(name) : nullptr;
  return index ? *index : -1;
}
