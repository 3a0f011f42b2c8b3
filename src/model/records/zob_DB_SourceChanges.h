#pragma once

#include "model/records/DocSetStatusUpdate.h"
#include "model/records/zob_DB_ElementChange.h"
#include "model/records/zob_DB_InfoChange.h"

#include <QHash>
#include <memory>
#include <vector>

class DuplicateDescriptionSink;
class SQLiteDatabase;

// The outcome of one rescan of one source: every element change in the
// order of the elements' full names (case ignored, equal names in the order
// added), and the changes of the info module's pages.
class zob_DB_SourceChanges {
 public:
  // Files the change in full-name order; a missing change is ignored. The
  // same change added twice is held twice.
  void AddChange(const ElementChangeRef& change);
  qint64 CountChanges() const { return static_cast<qint64>(pDBChanges.size()); }
  ElementChangeRef GetChange(qint64 index1) const;  // none outside 1 to the count

  // Takes the list as the page changes, dropping any earlier one.
  void SetInfoChanges(const InfoChangeList& changes) { pInfoChanges = changes; }
  qint64 CountInfoChanges() const { return pInfoChanges.size(); }
  InfoChangeRef GetInfoChange(qint64 index1) const;  // none outside 1 to the count

  // The first change in list order of that type whose element has that row
  // id; none for row id 0.
  ElementChangeRef GetChangeForElementWithDBID(qint64 changeType, qint64 elementDBID) const;

  // A page change, or an element change that has changes.
  bool HasChanges() const;
  bool FoundDuplicateSubElements() const;
  // Every element change's duplicate rows, element by element in list order.
  void AddDuplicateSubElementDescriptionsToListBox(DuplicateDescriptionSink& sink) const;

  // The flags the documentation sets using the source must get once these
  // changes are stored: additions flag a set's link to the source, removals,
  // modifications and page changes flag the set for a rebuild; flags already
  // stored are not asked for again. Only reads; raises
  // DatabaseOperationFailedException when a select fails. Empty for no
  // connection or a source id below 1.
  DocSetStatusUpdates GetDocSetStatusUpdates(SQLiteDatabase* db, qint64 sourceID) const;

 private:
  void refreshDBIDIndex() const;

  std::vector<ElementChangeRef> pDBChanges;
  InfoChangeList pInfoChanges;

  // Element row id -> the changes filed under it, in the order added, so the
  // look-up by row id does not walk the list. Rebuilt whenever some item's
  // row id changed since it was made (rbCore::DBIDChangeCount).
  mutable QHash<qint64, std::vector<ElementChangeRef>> pByDBID;
  mutable quint64 pByDBIDAt = 0;
};

using SourceChangesRef = std::shared_ptr<zob_DB_SourceChanges>;
