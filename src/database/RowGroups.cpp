/*
 * Each step moves the shared row set's cursor, past its last row at the group's end.
 */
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
