#include "database/RowGroups.h"

void RowGroup::MoveFirst() {
  pAt = 0;
  if (!pRows) return;
  pRows->MoveTo(pFirst);
}

void RowGroup::MoveNext() {
  if (AtEnd()) return;
  ++pAt;
  pRows->MoveNext();
}
