#pragma once

#include "platform/sqlite/RowSet.h"

#include <QHash>
#include <QtGlobal>
#include <memory>
#include <utility>
#include <vector>

// The rows of one key of a RowGroups, walked like a row set of their own.
// Rows() is the grouped row set with its cursor on the group's current row;
// that cursor is shared with every other group and walk of the row set, so
// only one of them is walked at a time.
class RowGroup {
 public:
  RowGroup() = default;
  RowGroup(RowSet* rows, const qsizetype* positions, qsizetype count)
      : pRows(rows), pPositions(positions), pCount(count) {}

  qsizetype Count() const { return pCount; }
  RowSet* Rows() const { return pRows; }
  bool AtEnd() const { return pAt >= pCount; }
  // The 0-based position in Rows() of the current row; not at the end.
  qsizetype Position() const { return pPositions[pAt]; }
  void MoveFirst();
  void MoveNext();
  // The same rows of another row set over the same table and positions (a
  // copy of Rows() that another thread walks).
  RowGroup On(RowSet* rows) const { return RowGroup(rows, pPositions, pCount); }

 private:
  void MoveToCurrent();

  RowSet* pRows = nullptr;
  const qsizetype* pPositions = nullptr;  // the group's row positions, in the order added
  qsizetype pCount = 0;
  qsizetype pAt = 0;
};

// The rows of one row set gathered by a key, each key's rows in the order
// they were added. A look-up needs no query, and no row is copied: a group
// is a list of positions in the row set.
template <typename Key>
class RowGroups {
 public:
  // Room for that many rows under as many keys, made before the first Add:
  // a source's rows would otherwise grow the table again and again.
  void Reserve(qsizetype rows);
  // Files the row at that 0-based position of the row set under the key.
  void Add(const Key& key, qsizetype position);
  // Lays the groups out over the row set; once, after the last Add.
  void Finish(RowSet* rows);
  // No rows (Count 0) for a key that was never added. Valid while this lives.
  RowGroup Find(const Key& key) const;

 private:
  struct Place {
    qsizetype group;  // groups are numbered in the order their keys were first added
    qsizetype count;
  };

  RowSet* pRows = nullptr;
  QHash<Key, Place> pPlaces;
  std::vector<std::pair<qsizetype, qsizetype>> pAdded;  // (group, position) until Finish
  // After Finish: every group's positions, one group after another, and
  // where each group begins.
  std::vector<qsizetype> pPositions;
  std::vector<qsizetype> pStarts;
};

template <typename Key>
void RowGroups<Key>::Reserve(qsizetype rows) {
  pPlaces.reserve(rows);
  pAdded.reserve(static_cast<size_t>(rows));
}

template <typename Key>
void RowGroups<Key>::Add(const Key& key, qsizetype position) {
  auto it = pPlaces.find(key);
  if (it == pPlaces.end()) it = pPlaces.insert(key, Place{pPlaces.size(), 0});
  ++it->count;
  pAdded.emplace_back(it->group, position);
}

template <typename Key>
void RowGroups<Key>::Finish(RowSet* rows) {
  pRows = rows;
  pStarts.assign(static_cast<size_t>(pPlaces.size()), 0);
  for (const Place& place : pPlaces) pStarts[static_cast<size_t>(place.group)] = place.count;
  qsizetype next = 0;
  for (qsizetype& start : pStarts) next += std::exchange(start, next);

  pPositions.resize(static_cast<size_t>(next));
  std::vector<qsizetype> fill = pStarts;
  for (const auto& [group, position] : pAdded) pPositions[static_cast<size_t>(fill[static_cast<size_t>(group)]++)] = position;
  pAdded = {};
}

template <typename Key>
RowGroup RowGroups<Key>::Find(const Key& key) const {
  const auto it = pPlaces.constFind(key);
  if (it == pPlaces.cend()) return RowGroup();
  return RowGroup(pRows, pPositions.data() + pStarts[static_cast<size_t>(it->group)], it->count);
}
