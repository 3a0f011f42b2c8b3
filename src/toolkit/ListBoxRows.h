#pragma once

#include <QPixmap>
#include <algorithm>
#include <QString>
#include <QVariant>
#include <QVector>
#include <vector>

// One cell of a list-box row.
struct ListBoxCell {
  QString text;
  QVariant tag;
  Qt::CheckState check = Qt::Unchecked;
  int type = -1;  // -1: the column's type; 0 default; 2 check box
};

// One row of a list box: a flat row that knows its depth, so an expanded
// folder row is simply followed by its deeper rows.
struct ListBoxRow {
  QVector<ListBoxCell> cells;
  QVariant tag;
  QPixmap picture;
  int depth = 0;
  bool folder = false;
  bool expanded = false;
  bool selected = false;
};

// The rows of a list box in display order, kept in a gap buffer: runs of
// inserts at neighbouring places (the children of an expanding folder,
// however many) cost constant time each, wherever they are in the list.
class ListBoxRows {
 public:
  int Count() const { return static_cast<int>(before.size() + after.size()); }

  ListBoxRow& operator[](int index) { return At(index); }
  const ListBoxRow& operator[](int index) const { return const_cast<ListBoxRows*>(this)->At(index); }

  // The rows moved across the gap so far: the buffer's own work, which a
  // run of neighbouring inserts keeps to one move per row passed.
  qint64 Moved() const { return moved; }

  void Insert(int index, ListBoxRow row);
  void Remove(int index, int count = 1);
  void Clear();

  // Sorts every row; `less` compares two rows.
  template <typename Less>
  void Sort(Less less);

 private:
  ListBoxRow& At(int index) {
    const int split = static_cast<int>(before.size());
    return index < split ? before[index] : after[after.size() - 1 - (index - split)];
  }
  void MoveGapTo(int index);

  std::vector<ListBoxRow> before;  // rows in front of the gap, in order
  std::vector<ListBoxRow> after;   // rows behind the gap, last row first
  qint64 moved = 0;
};

template <typename Less>
void ListBoxRows::Sort(Less less) {
  MoveGapTo(Count());
  std::stable_sort(before.begin(), before.end(), less);
}
