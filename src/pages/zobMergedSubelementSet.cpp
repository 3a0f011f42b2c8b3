/*
 * Groups members that share a name into sets, each of which then answers as one element.
 * MergeMembers sorts the members by name and builds a set per name, the constructor adds the group
 * to the set's own lists, and SharedNote, reached directly or through GetInfo, later reads those
 * lists.
 */
#include "pages/zobMergedSubelementSet.h"

#include "markdown/mmd.h"
#include "pages/zobMergedDelegateSet.h"
#include "model/InfoKeys.h"
#include "model/rbDelegate.h"
#include "model/rbMethodCore.h"
#include "model/rbSubElement.h"
#include "platform/CIDictionary.h"
#include "platform/KillableThread.h"
#include "platform/TextCase.h"

zobMergedSubelementSet::zobMergedSubelementSet(const QString& name, const QString& parentFullName,
                                               const SubElementVector& members)
    : pParentFullName(parentFullName) {
  pName = name;
  // The set carries the attributes its members all carry alike, so a row
  // of a member table shows them once for the name.
  bool first = true;
  // Turns false at the first difference and stays so; the short circuit then spares the remaining
  // attribute lookups. With the texts A, A, B the set ends with none, although A was taken from
  // the first.
  bool alike = true;
  for (const rbSubElementRef& member : members) {
    if (!member) continue;
    if (first)
      pAttributes = member->GetAttributeText();
    else
      alike = alike && member->GetAttributeText() == pAttributes;
    first = false;
    AddSubElement(member, false);
    yieldPoint();
  }
  if (!alike) pAttributes.clear();
}

QList<MergedSetRef> zobMergedSubelementSet::MergeMembers(const SubElementVector& members) {
  // For Add, Remove, add the dictionary holds two groups: Add with two members and Remove with
  // one.
  CIDictionary<SubElementVector> byName;
  for (const rbSubElementRef& member : members)
    if (member) byName[member->GetName()].append(member);
  QList<MergedSetRef> sets;
  for (qsizetype i = 0; i < byName.count(); ++i) {
    const SubElementVector& group = byName.valueAt(i);
    // A group is made only by an append, so it has a first member, whose kind and spelling decide
    // for the set.
    const rbSubElementRef& first = group.first();
    if (std::dynamic_pointer_cast<rbDelegate>(first))
      sets.append(std::make_shared<zobMergedDelegateSet>(first->GetName(), first->GetParentFullName(), group));
    else
      sets.append(std::make_shared<zobMergedSubelementSet>(first->GetName(), first->GetParentFullName(), group));
  }
  return sets;
}

QString zobMergedSubelementSet::GetFullName() const {
  return pParentFullName.isEmpty() ? pName : pParentFullName + u'.' + pName;
}

QString zobMergedSubelementSet::GetInfo(const QString& key) const {
  if (IsInfoKey(key, u"MMD_SHARED_NOTE_PART")) {
    const QString note = SharedNote();
    return note.isEmpty() ? QString() : mmd::Multimarkdown(u'\n' + note);
  }
  return rbElement::GetInfo(key);
}

QString zobMergedSubelementSet::SharedNote() const {
  const SubElementVector members = GetAllSubElements();
  for (const rbSubElementRef& member : members) {
    if (auto method = std::dynamic_pointer_cast<rbMethodCore>(member)) {
      const QString note = method->GetSharedNote();
      if (!note.isEmpty()) return note;
    }
    yieldPoint();
  }
  return QString();
}
