// The source editor's moves: rows of one list carry their elements and
// members from that list's set into the other set. Only the sets change;
// both lists are rebuilt once at the end.

#include "dialogs/win_EditDocSetSource.h"

#include "elementsetlist/zobElementSetListBox.h"
#include "platform/KillableThread.h"
#include "platform/RuntimeException.h"
#include "selection/zobElementSet.h"

using namespace ElementSetRowTags;

namespace {

// The element itself goes across (a filtered view's copy with only its
// shown members, under a filter); an element the destination holds already
// takes the members instead.
void MoveElement(const ElementRef& element, zobElementSet& source, zobElementSet& destination) {
  source.RemoveElement(element->GetTypeID(), element->GetDBID());
  if (const ElementRef present = destination.GetElementWithDBID(element->GetTypeID(), element->GetDBID()))
    present->MergeWith(element.get(), false);
  else
    destination.AddElement(element, false);
}

void MoveMember(const ElementRef& parent, const rbSubElementRef& member, zobElementSet& source,
                zobElementSet& destination, bool removeEmptied) {
  source.RemoveSubElement(parent->GetTypeID(), parent->GetDBID(), member->GetTypeID(), member->GetDBID(),
                          removeEmptied);
  destination.AddSubElement(parent.get(), member, false, false);
}

}  // namespace

// Before Setup there are no sets to move between: the nil-object error, as
// for any missing object.
void win_EditDocSetSource::MoveToSelected(bool all) {
  if (!pUnselectedSource || !pSelectedSource) throw NilObjectException();
  Move(*lb_Unselected, *pUnselectedSource, *pSelectedSource, true, all);
}

void win_EditDocSetSource::MoveToUnselected(bool all) {
  if (!pUnselectedSource || !pSelectedSource) throw NilObjectException();
  Move(*lb_Selected, *pSelectedSource, *pUnselectedSource, false, all);
}

void win_EditDocSetSource::Move(zobElementSetListBox& from, zobElementSet& source, zobElementSet& destination,
                                bool removeEmptied, bool all) {
  try {
    // From the last row up, so a collapse never shifts a row still to come:
    // a selected row's selected descendants go, and move as part of it.
    for (int row = from.RowCount() - 1; row >= 0; --row) {
      if (all || from.Selected(row)) from.CollapseRowFromCode(row);
      yieldPoint();
    }
    const int count = from.RowCount();
    for (int row = 0; row < count; ++row) {
      if (all || from.Selected(row)) {
        const QVariant tag = from.RowTag(row);
        const ElementRef cellElement = ElementOfTag(from.CellTag(row, 0));
        if (const ElementRef element = ElementOfTag(tag)) {
          MoveElement(element, source, destination);
        } else if (const rbSubElementRef member = MemberOfTag(tag)) {
          if (cellElement) MoveMember(cellElement, member, source, destination, removeEmptied);
        } else if (IsTextTag(tag)) {
          const QString text = tag.toString();
          if (const qint64 kind = zobElementSetListBox::GetElementTypeFromObjectTypeTag(text); kind > 0) {
            for (const ElementRef& element : from.GetElements(kind)) {
              MoveElement(element, source, destination);
              yieldPoint();
            }
          } else if (const qint64 memberKind = zobElementSetListBox::GetSubElementTypeFromObjectTypeTag(text);
                     memberKind > 0 && cellElement) {
            for (const rbSubElementRef& kindMember : cellElement->GetSubElements(memberKind).value_or(SubElementVector())) {
              MoveMember(cellElement, kindMember, source, destination, removeEmptied);
              yieldPoint();
            }
          }
        }
      }
      yieldPoint();
    }
  } catch (...) {
    // The error goes on to the guard; the lists show the sets all the same.
    FilterSelected();
    FilterUnselected();
    throw;
  }
  FilterSelected();
  FilterUnselected();
}
