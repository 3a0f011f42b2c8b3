/*
 * Finds, counts, adds and removes an element's members, which are held in one list per member
 * kind. Operations that take a type code ask SubElementListFor for the list, while the typed
 * getters go straight to their own list. Both ways of reading by index pass through memberAt,
 * which checks the range. Walks over the whole element follow kAllSubElementsOrder and use each
 * list without a null test, so a code added there also needs a case in SubElementListFor.
 */
#include "elements/rbElement.h"

#include "model/InfoKeys.h"
#include "model/ItemTypeCodes.h"
#include "model/ModelExceptions.h"
#include "model/rbComputedProperty.h"
#include "model/rbConstant.h"
#include "model/rbDelegate.h"
#include "model/rbEnum.h"
#include "model/rbEventDefinition.h"
#include "model/rbEventHandler.h"
#include "model/rbExternalMethod.h"
#include "model/rbMenuHandler.h"
#include "model/rbMethod.h"
#include "model/rbProperty.h"
#include "model/rbSharedComputedProperty.h"
#include "model/rbSharedMethod.h"
#include "model/rbSharedProperty.h"
#include "model/rbStructure.h"
#include "platform/KillableThread.h"
#include "platform/TextCase.h"

#include <array>

namespace {

// Callers count from 1 and the list from 0: with three members, index 3 reads At(2), while 0 and 4
// raise. The reference points at the list's own entry, so copy it before changing the list.
const rbSubElementRef& memberAt(const SubElementList& list, qint64 index1) {
  if (index1 < 1 || index1 > list.Count()) throw OutOfBoundsException();
  return list.At(index1 - 1);
}

// The range check raises first; after that the cast yields null if the entry is not a Kind. Filing
// by type code is what keeps each list to the class its getter expects.
template <typename Kind>
std::shared_ptr<Kind> typedAt(const SubElementList& list, qint64 index1) {
  return std::dynamic_pointer_cast<Kind>(memberAt(list, index1));
}

}  // namespace

void rbElement::CopyFrom(const rbCore* source) {
  rbElementCore::CopyFrom(source);
  // A null source or one that is no rbElement gives a null pointer here, as the two texts below
  // exist only in rbElement.
  const auto* element = dynamic_cast<const rbElement*>(source);
  if (element == nullptr) throw BadParametersException();
  pInterfaces = element->pInterfaces;
  pSuperclass = element->pSuperclass;
}

// The copy type has no effect. The call goes to the virtual one-argument overload, so a subclass
// that overrides that one is served here too.
void rbElement::CopyFrom(const rbCore* source, eSubElementCopyType) { CopyFrom(source); }

// The row operations are in rbElement_Rows.cpp.

QString rbElement::GetInfo(const QString& key) const {
  if (IsInfoKey(key, u"SUPERCLASS")) return pSuperclass.isEmpty() ? QStringLiteral("Object") : pSuperclass;
  // Both keys give the same text. The replacement works on a temporary copy, so "A,B" is shown as
  // "A, B" while pInterfaces keeps its bare commas.
  if (IsInfoKey(key, u"INTERFACES") || IsInfoKey(key, u"AGGREGATES"))
    return pInterfaces.isEmpty() ? QStringLiteral("None") : QString(pInterfaces).replace(u',', QStringLiteral(", "));
  return rbElementCore::GetInfo(key);
}

// The one place that ties type codes to lists. The pointer refers to a field of this element, so
// it is not owned by the caller and ends with the element.
const SubElementList* rbElement::SubElementListFor(qint64 memberTypeCode) const {
  switch (memberTypeCode) {
    case MemberType::Constant: return &pConstants;
    case MemberType::EventHandler: return &pEventHandlers;
    case MemberType::MenuHandler: return &pMenuhandlers;
    case MemberType::Method: return &pMethods;
    case MemberType::EventDefinition: return &pEventDefinitions;
    case MemberType::Property: return &pProperties;
    case MemberType::ExternalMethod: return &pExternalMethods;
    case MemberType::SharedMethod: return &pSharedMethods;
    case MemberType::Delegate: return &pDelegates;
    case MemberType::ComputedProperty: return &pComputedProperties;
    case MemberType::SharedComputedProperty: return &pSharedComputedProperties;
    case MemberType::SharedProperty: return &pSharedProperties;
    case MemberType::Structure: return &pStructures;
    case MemberType::Enum: return &pEnums;
    default: return nullptr;  // notes and unknown codes have no list
  }
}

SubElementList* rbElement::SubElementListFor(qint64 memberTypeCode) {
  // as_const selects the const overload; without it this method would call itself without end.
  // Casting const away is valid because the element is not const in this overload.
  return const_cast<SubElementList*>(std::as_const(*this).SubElementListFor(memberTypeCode));
}

void rbElement::AddSubElement(const rbSubElementRef& member, bool sorted) {
  // The test must come before GetTypeID, which is called through the pointer.
  if (!member) throw NilObjectException();
  if (SubElementList* list = SubElementListFor(member->GetTypeID()))
    rbElementCore::AddSubElement(*list, member, sorted);
}

qint64 rbElement::CountSubElements() const {
  qint64 total = 0;
  // No null test is needed: each of the 14 codes in the order array has a case in
  // SubElementListFor.
  for (qint64 code : kAllSubElementsOrder) total += SubElementListFor(code)->Count();
  return total;
}

qint64 rbElement::CountSubElements(qint64 memberTypeCode) const {
  const SubElementList* list = SubElementListFor(memberTypeCode);
  // A code without a list counts as 0, so the result alone does not tell it from an empty list.
  return list == nullptr ? 0 : list->Count();
}

SubElementVector rbElement::GetAllSubElements() const {
  SubElementVector all;
  // The total comes from the same 14 lists the walk visits, so the vector gets its full size at
  // once.
  all.reserve(CountSubElements());
  ForEachSubElement([&](const rbSubElementRef& member) {
    all.append(member);
    yieldPoint();
  });
  return all;
}

// Visits kind by kind, methods first and shared properties last, and in list order within a kind.
// It does not call yieldPoint itself; a visitor with long work does that, as GetAllSubElements
// shows.
void rbElement::ForEachSubElement(const std::function<void(const rbSubElementRef&)>& visit) const {
  for (qint64 code : kAllSubElementsOrder)
    for (const rbSubElementRef& member : SubElementListFor(code)->Members()) visit(member);
}

rbSubElementRef rbElement::GetSubElement(qint64 memberTypeCode, qint64 index1) const {
  const SubElementList* list = SubElementListFor(memberTypeCode);
  // A code without a list returns null whatever the index; the index is checked only once a list
  // is found.
  return list == nullptr ? nullptr : memberAt(*list, index1);
}

std::optional<SubElementVector> rbElement::GetSubElements(qint64 memberTypeCode) const {
  const SubElementList* list = SubElementListFor(memberTypeCode);
  // No value means the code has no list; a kind that merely has no members gives an empty vector.
  if (list == nullptr) return std::nullopt;
  SubElementVector members;
  members.reserve(list->Count());
  for (const rbSubElementRef& member : list->Members()) {
    members.append(member);
    yieldPoint();
  }
  return members;
}

bool rbElement::RemoveSubElement(qint64 memberTypeCode, qint64 memberDBID) {
  if (memberDBID < 1) return false;
  SubElementList* list = SubElementListFor(memberTypeCode);
  // The null test comes first, so a code without a list answers false and is not searched.
  return list != nullptr && list->RemoveFirstWithDBID(memberDBID);
}

std::shared_ptr<rbComputedProperty> rbElement::GetComputedProperty(qint64 index1) const {
  return typedAt<rbComputedProperty>(pComputedProperties, index1);
}
std::shared_ptr<rbConstant> rbElement::GetConstant(qint64 index1) const {
  return typedAt<rbConstant>(pConstants, index1);
}
std::shared_ptr<rbDelegate> rbElement::GetDelegate(qint64 index1) const {
  return typedAt<rbDelegate>(pDelegates, index1);
}
std::shared_ptr<rbEnum> rbElement::GetEnum(qint64 index1) const { return typedAt<rbEnum>(pEnums, index1); }
std::shared_ptr<rbEventDefinition> rbElement::GetEventDefinition(qint64 index1) const {
  return typedAt<rbEventDefinition>(pEventDefinitions, index1);
}
std::shared_ptr<rbEventHandler> rbElement::GetEventHandler(qint64 index1) const {
  return typedAt<rbEventHandler>(pEventHandlers, index1);
}
std::shared_ptr<rbExternalMethod> rbElement::GetExternalMethod(qint64 index1) const {
  return typedAt<rbExternalMethod>(pExternalMethods, index1);
}
std::shared_ptr<rbMenuHandler> rbElement::GetMenuHandler(qint64 index1) const {
  return typedAt<rbMenuHandler>(pMenuhandlers, index1);
}
std::shared_ptr<rbMethod> rbElement::GetMethod(qint64 index1) const { return typedAt<rbMethod>(pMethods, index1); }
std::shared_ptr<rbProperty> rbElement::GetProperty(qint64 index1) const {
  return typedAt<rbProperty>(pProperties, index1);
}
std::shared_ptr<rbSharedComputedProperty> rbElement::GetSharedComputedProperty(qint64 index1) const {
  return typedAt<rbSharedComputedProperty>(pSharedComputedProperties, index1);
}
std::shared_ptr<rbSharedMethod> rbElement::GetSharedMethod(qint64 index1) const {
  return typedAt<rbSharedMethod>(pSharedMethods, index1);
}
std::shared_ptr<rbSharedProperty> rbElement::GetSharedProperty(qint64 index1) const {
  return typedAt<rbSharedProperty>(pSharedProperties, index1);
}
std::shared_ptr<rbStructure> rbElement::GetStructure(qint64 index1) const {
  return typedAt<rbStructure>(pStructures, index1);
}
