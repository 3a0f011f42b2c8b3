#include "database/RowGroups.h"

void RowGroup::MoveFirst() {
  pAt = 0;
  moveToCurrent();
}

void RowGroup::MoveNext() {
  if (AtEnd()) return;
  ++pAt;
  moveToCurrent();
}

void RowGroup::moveToCurrent() {
  if (!pRows) return;
  pRows->MoveTo(AtEnd() ? pRows->RowCount() : pPositions[pAt]);
}
