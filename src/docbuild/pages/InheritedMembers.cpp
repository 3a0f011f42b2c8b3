#include "docbuild/pages/InheritedMembers.h"

#include "model/ItemTypeCodes.h"
#include "model/rbSubElement.h"
#include "platform/KillableThread.h"
#include "platform/TextCase.h"

#include <QSet>

namespace {

// The member kinds a subclass inherits, in the order the lists are filled.
constexpr qint64 kInheritedKinds[] = {
    MemberType::Method,           MemberType::SharedMethod,     MemberType::ExternalMethod,
    MemberType::Property,         MemberType::ComputedProperty, MemberType::SharedProperty,
    MemberType::SharedComputedProperty, MemberType::Constant,   MemberType::EventDefinition,
    MemberType::Delegate,         MemberType::Enum,             MemberType::Structure};

// The kind under which a member hides the members of superclasses: stored
// and computed properties stand in for each other.
qint64 HidingKind(qint64 typeCode) {
  switch (typeCode) {
    case MemberType::ComputedProperty: return MemberType::Property;
    case MemberType::SharedComputedProperty: return MemberType::SharedProperty;
    default: return typeCode;
  }
}

// What a member hides in the classes above: its kind and signature, case
// ignored. An event handler hides the event definition of its name.
QString HidingKey(const rbSubElement& member) {
  const qint64 kind = member.GetTypeID();
  if (kind == MemberType::EventHandler || kind == MemberType::EventDefinition)
    return QString::number(MemberType::EventDefinition) + u':' + textKey(member.GetName());
  const QString signature = member.GetSignature().isEmpty() ? member.GetName() : member.GetSignature();
  return QString::number(HidingKind(kind)) + u':' + textKey(signature);
}

bool IsPrivate(const rbSubElement& member) { return textEquals(member.GetScope(), u"Private"); }

// Adds the keys of what a class's members hide: every kind, the handlers
// included. The private members of a superclass are left out: the classes
// below do not see them, so they hide nothing there.
void AddHidingKeys(const rbElement& element, bool withPrivate, QSet<QString>& hidden) {
  for (const rbSubElementRef& member : element.GetAllSubElements())
    if (member && (withPrivate || !IsPrivate(*member))) hidden.insert(HidingKey(*member));
}

}  // namespace

InheritedMembers::InheritedMembers(const rbElement& superclass) {
  pName = superclass.GetName();
  pNamespace = superclass.GetNamespace();
  pDBID = superclass.GetDBID();
}

void InheritedMembers::Take(const rbSubElementRef& member) {
  // Appended, not filed: the row-id check of filing would refuse members
  // that were never stored.
  if (SubElementList* list = SubElementListFor(member->GetTypeID())) list->Append(member);
}

QList<InheritedMembersRef> InheritedMembers::Of(const rbElement& element,
                                                const QList<const rbElement*>& superclasses) {
  QList<InheritedMembersRef> sets;
  if (superclasses.isEmpty()) return sets;
  QSet<QString> hidden;
  AddHidingKeys(element, true, hidden);
  for (const rbElement* superclass : superclasses) {
    auto set = std::make_shared<InheritedMembers>(*superclass);
    for (const qint64 kind : kInheritedKinds) {
      const std::optional<SubElementVector> members = superclass->GetSubElements(kind);
      if (!members) continue;
      for (const rbSubElementRef& member : *members) {
        if (member && !IsPrivate(*member) && !hidden.contains(HidingKey(*member))) set->Take(member);
        yieldPoint();
      }
    }
    // The superclass's members hide what lies further up only after its own
    // are taken: overloads within one class are all inherited.
    AddHidingKeys(*superclass, false, hidden);
    sets.append(std::move(set));
  }
  return sets;
}
