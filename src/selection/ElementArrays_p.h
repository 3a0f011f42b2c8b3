#pragma once

// The walks over one kind's array that the element set's operations share.
// Each walk yields once per element it passes without a match.

#include "platform/KillableThread.h"
#include "platform/TextCase.h"
#include "selection/zobElementSet.h"

namespace ElementArrays {

// The entry at a 1-based position; none outside 1 to the count.
inline ElementRef AtPosition(const ElementVector& array, qint64 position1) {
  return position1 >= 1 && position1 <= array.size() ? array[position1 - 1] : nullptr;
}

// 0-based index of the first element with the row id; -1 for none.
inline qsizetype IndexOfDBID(const ElementVector& array, qint64 id) {
  for (qsizetype i = 0; i < array.size(); ++i) {
    if (array[i] && array[i]->GetDBID() == id) return i;
    yieldPoint();
  }
  return -1;
}

// The searches by a row id the caller names: one below 1 is not searched for.
inline ElementRef WithDBID(const ElementVector& array, qint64 id) {
  const qsizetype at = id < 1 ? -1 : IndexOfDBID(array, id);
  return at < 0 ? nullptr : array[at];
}

// The first element whose short name equals the name without regard to case.
inline ElementRef Named(const ElementVector& array, const QString& name) {
  for (const ElementRef& element : array) {
    if (element && textEquals(element->GetName(), name)) return element;
    yieldPoint();
  }
  return nullptr;
}

inline void RemoveWithDBID(ElementVector& array, qint64 id) {
  const qsizetype at = id < 1 ? -1 : IndexOfDBID(array, id);
  if (at >= 0) array.removeAt(at);
}

}  // namespace ElementArrays
