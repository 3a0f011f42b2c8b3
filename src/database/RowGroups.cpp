#include "database/RowGroups.h"

void RowGroup::MoveFirst() {
  pAt = 0;
  MoveToCurrent();
}

void RowGroup::MoveNext() {
  if (AtEnd()) return;
  ++pAt;
  MoveToCurrent();
}

void RowGroup::MoveToCurrent() {
  if (!pRows) return;
  pRows->MoveTo(AtEnd() ? pRows->RowCount() : pPositions[pAt]);
}

std::unique_ptr<RowSet> RowGroup::CopyRows(SQLiteDatabase* db, const QStringList& columns) {
  std::vector<std::vector<QVariant>> rows;
  rows.reserve(static_cast<size_t>(pCount));
  for (MoveFirst(); !AtEnd(); MoveNext()) {
    std::vector<QVariant> row;
    row.reserve(static_cast<size_t>(columns.size()));
    for (const QString& column : columns) row.push_back(pRows->Value(column));
    rows.push_back(std::move(row));
  }
  return std::make_unique<RowSet>(db, columns, std::move(rows));
}
