/*
 * A gap buffer: before holds the rows ahead of the gap, after the rest in reverse, so edits close
 * together move few rows.
 */
#include "toolkit/ListBoxRows.h"

void ListBoxRows::MoveGapTo(int index) {
  while (static_cast<int>(before.size()) > index) {
    after.push_back(std::move(before.back()));
    before.pop_back();
    ++moved;
  }
  while (static_cast<int>(before.size()) < index && !after.empty()) {
    before.push_back(std::move(after.back()));
    after.pop_back();
    ++moved;
  }
}

void ListBoxRows::Insert(int index, ListBoxRow row) {
  MoveGapTo(index);
  before.push_back(std::move(row));
}

void ListBoxRows::Remove(int index, int count) {
  MoveGapTo(index);
  // The back of after is the row at index, so popping removes rows downwards from there.
  for (int i = 0; i < count && !after.empty(); ++i) after.pop_back();
}

void ListBoxRows::Clear() {
  before.clear();
  after.clear();
}
