#pragma once

#include <QtGlobal>
#include <map>

// The status flags one documentation set must get after a rescan of one of
// its sources. A flag is only ever raised.
class DocSetStatusUpdate {
 public:
  explicit DocSetStatusUpdate(qint64 docSetID = 0) : pDocSetID(docSetID) {}

  qint64 DocSetID() const { return pDocSetID; }
  // The set's link to the rescanned source gets hasUnacknowledgedChanges = 1.
  bool HasUnacknowledgedDocSetSourceChanges() const { return pHasUnacknowledgedDocSetSourceChanges; }
  // The set gets needsExport = 1.
  bool NeedsExport() const { return pNeedsExport; }

  void SetHasUnacknowledgedDocSetSourceChanges() { pHasUnacknowledgedDocSetSourceChanges = true; }
  void SetNeedsExport() { pNeedsExport = true; }

 private:
  qint64 pDocSetID;
  bool pHasUnacknowledgedDocSetSourceChanges = false;
  bool pNeedsExport = false;
};

// Documentation-set id -> its update; every entry has a flag raised.
using DocSetStatusUpdates = std::map<qint64, DocSetStatusUpdate>;
