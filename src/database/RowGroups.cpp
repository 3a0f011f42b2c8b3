#include "database/RowGroups.h"

void RowGroup::MoveFirst() {
  pAt = 0;
  if (!pRows) return;
  pRows->MoveFirst();
  for (qsizetype i = 0; i < pFirst; ++i) pRows->MoveNext();
}

void RowGroup::MoveNext() {
  if (AtEnd()) return;
  ++pAt;
  pRows->MoveNext();
}
