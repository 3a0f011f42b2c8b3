#pragma once

#include "elements/rbElement.h"
#include "model/SubElementList.h"

#include <QList>
#include <QString>
#include <memory>

class zobMergedSubelementSet;
using MergedSetRef = std::shared_ptr<zobMergedSubelementSet>;

// The members of one name within one member kind (the overloads of a
// method, for example), shown as one item by a merging member loop. It holds
// the members in its own lists and answers for the group: its full name and
// the note the overloads share.
class zobMergedSubelementSet : public rbElement {
 public:
  zobMergedSubelementSet(const QString& name, const QString& parentFullName, const SubElementVector& members);

  // The sets a merging loop shows in place of the members of one kind: one
  // per name (case ignored), at the first member of that name, holding every
  // member of the name in order; a delegate gives a zobMergedDelegateSet.
  static QList<MergedSetRef> MergeMembers(const SubElementVector& members);

  // The parent's full name, ".", the name; the name alone without a parent.
  QString GetFullName() const override;
  // "MMD_SHARED_NOTE_PART": the shared note converted from Markdown (empty
  // without one); every other key as the element answers it.
  QString GetInfo(const QString& key) const override;
  // The first non-empty shared note of a method member; empty when none.
  virtual QString SharedNote() const;

 protected:
  QString pParentFullName;
};
