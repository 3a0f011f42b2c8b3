#pragma once

#include "database/sqlite/RowSet.h"

#include <QHash>
#include <QStringList>
#include <QVariant>
#include <QtGlobal>
#include <vector>

class SQLiteDatabase;

// The rows of one key of a RowGroups: a stretch of one of its row sets, walked
// like a row set of its own. Rows() is that row set with its cursor on the
// group's current row; the row set is shared with other groups, so only one
// group is walked at a time.
class RowGroup {
 public:
  RowGroup() = default;
  RowGroup(RowSet* rows, qsizetype first, qsizetype count) : pRows(rows), pFirst(first), pCount(count) {}

  qsizetype Count() const { return pCount; }
  RowSet* Rows() const { return pRows; }
  bool AtEnd() const { return pAt >= pCount; }
  void MoveFirst();
  void MoveNext();

 private:
  RowSet* pRows = nullptr;
  qsizetype pFirst = 0;
  qsizetype pCount = 0;
  qsizetype pAt = 0;
};

// Rows gathered by a key and laid out in row sets of a few dozen rows, each
// key's rows together and in the order they were added. A look-up needs no
// query, and there is no row set per key, which would cost more to make than
// the look-up saves.
template <typename Key>
class RowGroups {
 public:
  void Add(const Key& key, std::vector<QVariant> row) { pPending[key].push_back(std::move(row)); }
  // Lays out the row sets; once, after the last Add.
  void Finish(SQLiteDatabase* db, const QStringList& columns);
  // No rows (Count 0) for a key that was never added.
  RowGroup Find(const Key& key) const;

 private:
  // Rows per row set; a group with more has a row set of its own.
  static constexpr qsizetype kRowsPerSet = 64;

  struct Place {
    qsizetype rowSet;
    qsizetype first;
    qsizetype count;
  };

  QHash<Key, std::vector<std::vector<QVariant>>> pPending;
  QHash<Key, Place> pPlaces;
  std::vector<RowSetRef> pRowSets;
};

template <typename Key>
void RowGroups<Key>::Finish(SQLiteDatabase* db, const QStringList& columns) {
  std::vector<std::vector<QVariant>> rows;
  auto close = [&] {
    if (rows.empty()) return;
    pRowSets.push_back(std::make_shared<RowSet>(db, columns, std::move(rows)));
    rows = {};
  };
  pPlaces.reserve(pPending.size());
  for (auto it = pPending.begin(); it != pPending.end(); ++it) {
    const qsizetype count = static_cast<qsizetype>(it->size());
    if (!rows.empty() && static_cast<qsizetype>(rows.size()) + count > kRowsPerSet) close();
    pPlaces.insert(it.key(), Place{static_cast<qsizetype>(pRowSets.size()), static_cast<qsizetype>(rows.size()), count});
    for (std::vector<QVariant>& row : *it) rows.push_back(std::move(row));
  }
  close();
  pPending.clear();
}

template <typename Key>
RowGroup RowGroups<Key>::Find(const Key& key) const {
  const auto it = pPlaces.constFind(key);
  if (it == pPlaces.cend()) return RowGroup();
  return RowGroup(pRowSets[static_cast<size_t>(it->rowSet)].get(), it->first, it->count);
}
