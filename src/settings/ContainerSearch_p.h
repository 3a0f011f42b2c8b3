#pragma once

#include "platform/KillableThread.h"
#include "settings/kova_PropertyCore.h"

// The identity search shared by arrays and dictionaries: over the items in
// order, skipping absent ones, entering each item not yet visited once.
template <typename ItemAt>
bool SearchContainerItems(qint64 count, ItemAt itemAt, const std::shared_ptr<kova_PropertyCore>& value,
                          VisitedSet* visited) {
  if (!visited) return false;
  for (qint64 i = 1; i <= count; ++i) {
    const std::shared_ptr<kova_PropertyCore> item = itemAt(i);
    if (!item) continue;
    if (item == value) return true;
    if (!visited->contains(item.get())) {
      visited->insert(item.get());
      if (item->Contains(value, visited)) return true;
    }
    yieldPoint();
  }
  return false;
}
