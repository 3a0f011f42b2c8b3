/*
 * Links the given elements to their superclasses, subclasses and interface implementors in the
 * constructor, then answers from that table. Nodes are keyed by the textKey of the full name, so a
 * lookup goes by name and not by object. The constructor's three passes depend on their order:
 * nodes first, then superclasses, then the reverse lists, which read the superclass set before. A
 * name without a node gets a null or empty answer. Inherited feeds the chain from Superclasses to
 * InheritedMembers.
 */
#include "docbuild/pages/ElementHierarchy.h"

#include "docbuild/pages/ScopedNames.h"
#include "elements/rbElement.h"
#include "model/ItemTypeCodes.h"
#include "platform/KillableThread.h"
#include "platform/KindCast.h"
#include "platform/TextCase.h"

#include <QSet>

namespace {

// The names of an "Implements" list, each once (case ignored).
QStringList InterfaceNames(const QString& list) {
  // Keeps the first spelling and drops empty pieces: "Shape, shape,,Drawable" gives "Shape" and
  // "Drawable".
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

}  // namespace

ElementHierarchy::ElementHierarchy(const ElementVector& elements) {
  QSet<QString> classes;
  QSet<QString> interfaces;
  for (const ElementRef& element : elements) {
    if (!element) continue;
    const QString key = textKey(element->GetFullName());
    // The first element of a full name wins; a later one with the same key gets no node and is not
    // entered as a class or interface.
    if (pNodes.contains(key)) continue;
    pNodes[key].element = element;
    if (element->GetTypeID() == ElementType::Class) classes.insert(key);
    if (element->GetTypeID() == ElementType::Interface) interfaces.insert(key);
    yieldPoint();
  }
  const auto isIn = [](const QSet<QString>& keys) {
    return [&keys](const QString& name) { return keys.contains(textKey(name)); };
  };
  // Runs only after every node exists, so a class may stand before its superclass in the input.
  for (auto it = pNodes.begin(); it != pNodes.end(); ++it) {
    const auto* element = KindCast<rbElement>(it->element.get());
    if (!element || element->GetTypeID() == ElementType::Interface) continue;
    const QString scope = element->GetNamespace();
    const QString superName = ResolveInEnclosingScopes(element->GetSuperClass(), scope, isIn(classes));
    // A class is never its own superclass. Longer circles can still form here; Superclasses breaks
    // them.
    if (!superName.isEmpty() && textKey(superName) != it.key())
      it->superclass = KindCast<rbElement>(pNodes.constFind(textKey(superName))->element.get());
    yieldPoint();
  }
  // Filed in set order, which the hash does not keep.
  for (const ElementRef& element : elements) {
    if (!element) continue;
    const Node* node = NodeOf(*element);
    // Leaves out an element whose name an earlier one took, so it appears in no list of subclasses
    // or implementors.
    if (!node || node->element != element) continue;
    // The superclass came from a node of this table, so the subscript finds that node and adds
    // none.
    if (node->superclass) pNodes[textKey(node->superclass->GetFullName())].subclasses.append(element);
    const auto* withLists = KindCast<rbElement>(element.get());
    if (withLists && element->GetTypeID() != ElementType::Interface)
      for (const QString& name : InterfaceNames(withLists->GetInterfaces())) {
        const QString interfaceName = ResolveInEnclosingScopes(name, element->GetNamespace(), isIn(interfaces));
        if (!interfaceName.isEmpty()) pNodes[textKey(interfaceName)].implementors.append(element);
      }
    yieldPoint();
  }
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
  // Starting with the element itself ends a circle before it comes back: if A and B name each
  // other as superclass, A's chain is just B.
  QSet<QString> seen{textKey(element.GetFullName())};
  for (const rbElement* super = Superclass(element); super; super = Superclass(*super)) {
    if (seen.contains(textKey(super->GetFullName()))) break;
    seen.insert(textKey(super->GetFullName()));
    chain.append(super);
    yieldPoint();
  }
  return chain;
}

ElementVector ElementHierarchy::Subclasses(const rbElementCore& element) const {
  const Node* node = NodeOf(element);
  return node ? node->subclasses : ElementVector();
}

ElementVector ElementHierarchy::Implementors(const rbElementCore& interface) const {
  const Node* node = NodeOf(interface);
  return node ? node->implementors : ElementVector();
}

QList<InheritedMembersRef> ElementHierarchy::Inherited(const rbElementCore& element) const {
  const QString key = textKey(element.GetFullName());
  // Only the last answer is kept, so repeated questions about one element build the lists once.
  // The optional key tells "nothing asked yet" from an empty name.
  if (!pInheritedKey || key != *pInheritedKey) {
    pInheritedKey = key;
    const auto* withLists = KindCast<rbElement>(&element);
    pInherited = withLists ? InheritedMembers::Of(*withLists, Superclasses(element)) : QList<InheritedMembersRef>();
  }
  return pInherited;
}
