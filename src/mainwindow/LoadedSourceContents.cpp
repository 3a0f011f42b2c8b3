/*
 * Remembers one source's contents weakly and returns them when source and data version both match.
 */
#include "mainwindow/LoadedSourceContents.h"

void LoadedSourceContents::Remember(qint64 source, const std::shared_ptr<zobElementSet>& set, qint64 version) {
  sourceID = source;
  contents = set;
  dataVersion = version;
}

// Source 0 and version -1 are back, which Find refuses.
void LoadedSourceContents::Forget() { *this = LoadedSourceContents(); }

std::shared_ptr<zobElementSet> LoadedSourceContents::Find(qint64 source, qint64 version) const {
  // A version that could not be read (-1) never matches.
  if (source != sourceID || source <= 0 || version < 0 || version != dataVersion) return nullptr;
  return contents.lock();
}
