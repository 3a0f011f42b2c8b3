#include "pages/ElementHierarchy.h"

#include "pages/ScopedNames.h"
#include "elements/rbElement.h"
#include "model/ItemTypeCodes.h"
#include "model/OverloadIdentity.h"
#include "model/rbSubElement.h"
#include "platform/KillableThread.h"
#include "platform/KindCast.h"
#include "platform/TextCase.h"

#include <QSet>

namespace {

// The names of an "Implements" list, each once (case ignored).
QStringList InterfaceNames(const QString& list) {
  QStringList names;
  QSet<QString> seen;
  for (const QString& piece : list.split(u',')) {
    const QString name = piece.trimmed();
    if (!name.isEmpty() && !seen.contains(textKey(name))) {
      seen.insert(textKey(name));
      names.append(name);
    }
  }
  return names;
}

// The member kinds a subclass inherits: all but the handlers.
bool IsInheritedKind(qint64 typeCode) {
  return typeCode != MemberType::EventHandler && typeCode != MemberType::MenuHandler;
}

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
// ignored; a method only the method of its overload identity, so a Function
// does not hide a Sub of the same parameters. An event handler hides the
// event definition of its name.
QString HidingKey(const rbSubElement& member) {
  const qint64 kind = member.GetTypeID();
  if (kind == MemberType::EventHandler || kind == MemberType::EventDefinition)
    return QString::number(MemberType::EventDefinition) + u':' + textKey(member.GetName());
  if (OverloadIdentity::IsOverloadableKind(kind)) return textKey(OverloadIdentity::Of(member).Text());
  const QString signature = member.GetSignature().isEmpty() ? member.GetName() : member.GetSignature();
  return QString::number(HidingKind(kind)) + u':' + textKey(signature);
}

}  // namespace

ElementHierarchy::ElementHierarchy(const ElementVector& elements) {
  QSet<QString> classes;
  QSet<QString> interfaces;
  for (const ElementRef& element : elements) {
    if (!element) continue;
    const QString key = textKey(element->GetFullName());
    if (pNodes.contains(key)) continue;
    pNodes[key].element = element;
    if (element->GetTypeID() == ElementType::Class) classes.insert(key);
    if (element->GetTypeID() == ElementType::Interface) interfaces.insert(key);
    // A module's Global element is named from anywhere by its short name.
    if (!element->GetNamespace().isEmpty() && textEquals(element->GetScope(), u"Global") &&
        !pGlobalElements.contains(textKey(element->GetName())))
      pGlobalElements.insert(textKey(element->GetName()), element->GetFullName());
    yieldPoint();
  }
  const auto isIn = [](const QSet<QString>& keys) {
    return [&keys](const QString& name) { return keys.contains(textKey(name)); };
  };
  for (auto it = pNodes.begin(); it != pNodes.end(); ++it) {
    const auto* element = KindCast<rbElement>(it->element.get());
    if (!element) continue;
    const QString scope = element->GetNamespace();
    if (element->GetTypeID() != ElementType::Interface) {
      const QString superName = ResolveName(scope, element->GetSuperClass(), isIn(classes));
      if (!superName.isEmpty() && textKey(superName) != it.key())
        it->superclass = KindCast<rbElement>(pNodes.constFind(textKey(superName))->element.get());
    }
    // What a class implements (an interface aggregates) is named from the
    // module around it.
    for (const QString& name : InterfaceNames(element->GetInterfaces())) {
      const QString interfaceName = ResolveName(scope, name, isIn(interfaces));
      if (interfaceName.isEmpty() || textKey(interfaceName) == it.key()) continue;
      const ElementRef& interface = pNodes.constFind(textKey(interfaceName))->element;
      if (!it->interfaces.contains(interface)) it->interfaces.append(interface);  // named twice, listed once
    }
    yieldPoint();
  }
  // Filed in set order, which the hash does not keep.
  for (const ElementRef& element : elements) {
    if (!element) continue;
    const Node* node = NodeOf(*element);
    if (!node || node->element != element) continue;
    if (node->superclass) pNodes[textKey(node->superclass->GetFullName())].subclasses.append(element);
    if (element->GetTypeID() != ElementType::Interface)
      for (const ElementRef& interface : node->interfaces)
        pNodes[textKey(interface->GetFullName())].implementors.append(element);
    yieldPoint();
  }
}

QString ElementHierarchy::ResolveName(const QString& scope, const QString& name,
                                      const std::function<bool(const QString&)>& isKnown) const {
  const QString found = ScopedNames::ResolveInEnclosingScopes(scope, name, isKnown);
  if (!found.isEmpty()) return found;
  // "ThreadPool" for the Global class of module M_ThreadPool, "Global."
  // before it or not.
  const QString written = ScopedNames::WithoutGlobalPrefix(name.trimmed());
  const qsizetype dot = written.indexOf(u'.');
  const QString global = GlobalElement(dot < 0 ? written : written.left(dot).trimmed());
  if (global.isEmpty()) return QString();
  const QString candidate = dot < 0 ? global : global + u'.' + written.mid(dot + 1).trimmed();
  return isKnown(candidate) ? candidate : QString();
}

const ElementHierarchy::Node* ElementHierarchy::NodeOf(const rbElementCore& element) const {
  const auto it = pNodes.constFind(textKey(element.GetFullName()));
  return it == pNodes.cend() ? nullptr : &*it;
}

const rbElement* ElementHierarchy::Superclass(const rbElementCore& element) const {
  const Node* node = NodeOf(element);
  return node ? node->superclass : nullptr;
}

QList<const rbElement*> ElementHierarchy::Superclasses(const rbElementCore& element) const {
  QList<const rbElement*> chain;
  QSet<QString> seen{textKey(element.GetFullName())};
  for (const rbElement* super = Superclass(element); super; super = Superclass(*super)) {
    if (seen.contains(textKey(super->GetFullName()))) break;
    seen.insert(textKey(super->GetFullName()));
    chain.append(super);
    yieldPoint();
  }
  return chain;
}

const rbElement* ElementHierarchy::Find(const QString& fullName) const {
  const auto it = pNodes.constFind(textKey(fullName));
  return it == pNodes.cend() ? nullptr : KindCast<rbElement>(it->element.get());
}

ElementVector ElementHierarchy::Interfaces(const rbElementCore& element) const {
  const Node* node = NodeOf(element);
  return node ? node->interfaces : ElementVector();
}

QStringList ElementHierarchy::InheritedScopes(const QString& fullName) const {
  const rbElement* element = Find(fullName);
  if (!element) return {};
  QStringList scopes;
  QSet<QString> seen{textKey(element->GetFullName())};
  const QList<const rbElement*> superclasses = Superclasses(*element);
  for (const rbElement* superclass : superclasses) {
    scopes.append(superclass->GetFullName());
    seen.insert(textKey(superclass->GetFullName()));
  }
  // The interfaces of the class, then of each superclass, and what those
  // aggregate, each once.
  QList<const rbElementCore*> pending{element};
  for (const rbElement* superclass : superclasses) pending.append(superclass);
  for (qsizetype i = 0; i < pending.size(); ++i) {
    for (const ElementRef& interface : Interfaces(*pending[i])) {
      const QString key = textKey(interface->GetFullName());
      if (seen.contains(key)) continue;
      seen.insert(key);
      scopes.append(interface->GetFullName());
      pending.append(interface.get());
    }
  }
  return scopes;
}

QString ElementHierarchy::GlobalElement(const QString& shortName) const {
  return pGlobalElements.value(textKey(shortName.trimmed()));
}

QString ElementHierarchy::OutsideSuperclass(const rbElementCore& element) const {
  const QList<const rbElement*> chain = Superclasses(element);
  const rbElementCore* last = chain.isEmpty() ? &element : chain.last();
  const auto* withSuperclass = KindCast<rbElement>(last);
  if (!withSuperclass || Superclass(*last)) return QString();  // none, or a chain that comes round
  return withSuperclass->GetSuperClass().trimmed();
}

ElementVector ElementHierarchy::Subclasses(const rbElementCore& element) const {
  const Node* node = NodeOf(element);
  return node ? node->subclasses : ElementVector();
}

ElementVector ElementHierarchy::Implementors(const rbElementCore& interface) const {
  const Node* node = NodeOf(interface);
  return node ? node->implementors : ElementVector();
}

ElementHierarchy::KeyedMembers ElementHierarchy::KeyMembers(const rbElementCore& element) const {
  KeyedMembers keyed;
  const SubElementVector members = element.GetAllSubElements();
  keyed.reserve(static_cast<size_t>(members.size()));
  for (const rbSubElementRef& member : members) {
    if (!member) continue;
    const QString hides = HidingKey(*member);
    int number = 0;
    {
      const std::lock_guard lock(pMutex);
      auto found = pKeyNumbers.constFind(hides);
      if (found == pKeyNumbers.cend()) found = pKeyNumbers.insert(hides, static_cast<int>(pKeyNumbers.size()));
      number = found.value();
    }
    keyed.push_back({member, number, textEquals(member->GetScope(), u"Private"), IsInheritedKind(member->GetTypeID())});
    yieldPoint();
  }
  return keyed;
}

const ElementHierarchy::KeyedMembers& ElementHierarchy::KeyedMembersOf(const rbElementCore& element,
                                                                      KeyedMembers& scratch) const {
  const Node* node = NodeOf(element);
  // An element the set does not hold under its name is keyed afresh.
  if (!node || node->element.get() != &element) return scratch = KeyMembers(element);
  const std::lock_guard lock(pKeyingMutex);
  if (!node->keyed) node->keyed = KeyMembers(element);
  return *node->keyed;  // never reset once made
}

QList<InheritedMembersRef> ElementHierarchy::Inherited(const rbElementCore& element) const {
  const QString key = textKey(element.GetFullName());
  {
    const std::lock_guard lock(pMutex);
    if (pInheritedKey && key == *pInheritedKey) return pInherited;
  }
  QList<InheritedMembersRef> inherited;
  const QList<const rbElement*> superclasses = Superclasses(element);
  KeyedMembers scratch;
  QSet<int> hidden;
  // The class's own members hide, its private ones too.
  if (!superclasses.isEmpty())
    for (const KeyedMember& own : KeyedMembersOf(element, scratch)) hidden.insert(own.key);
  for (const rbElement* superclass : superclasses) {
    auto set = std::make_shared<InheritedMembers>(*superclass);
    const KeyedMembers& members = KeyedMembersOf(*superclass, scratch);
    for (const KeyedMember& member : members)
      if (member.inheritable && !member.isPrivate && !hidden.contains(member.key)) set->Take(member.member);
    // A superclass's members hide what lies further up only after its own
    // are taken, so its overloads are all inherited. Its private members
    // are not seen from below: they hide nothing.
    for (const KeyedMember& member : members)
      if (!member.isPrivate) hidden.insert(member.key);
    inherited.append(std::move(set));
    yieldPoint();
  }
  const std::lock_guard lock(pMutex);
  pInheritedKey = key;
  pInherited = inherited;
  return inherited;
}
