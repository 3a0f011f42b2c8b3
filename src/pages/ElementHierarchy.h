#pragma once

#include "pages/InheritedMembers.h"
#include "selection/zobElementSet.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <mutex>
#include <optional>
#include <vector>

class rbElement;

// Who inherits from whom within one set of elements, worked out once from
// the whole set so that a page asks without searching it: each class's
// project superclass (the class of the set its "Inherits" name stands for,
// found as the language finds the name from the class's enclosing modules),
// the known subclasses of each class and the classes implementing each
// interface. A name the enclosing modules do not hold is also found as a
// Global element of a module by its short name, as the language finds it
// from anywhere. Elements are known by full name, case ignored; of two with
// one full name the first in the set counts. A superclass outside the set ends
// the chain; a chain that comes round to a class again (A inherits B, B
// inherits A) ends before it.
class ElementHierarchy {
 public:
  explicit ElementHierarchy(const ElementVector& elements);

  // The class the element's superclass name stands for in the set; none for
  // a superclass outside it, a name that resolves to the element itself or
  // an element the set does not know.
  const rbElement* Superclass(const rbElementCore& element) const;
  // The project superclasses, nearest first, each once.
  QList<const rbElement*> Superclasses(const rbElementCore& element) const;
  // The elements whose project superclass is the element, in set order.
  ElementVector Subclasses(const rbElementCore& element) const;
  // The elements whose "Implements" list names the interface, in set order,
  // each once.
  ElementVector Implementors(const rbElementCore& interface) const;
  // The element of the set with that full name (case ignored); none.
  const rbElement* Find(const QString& fullName) const;
  // The interfaces the element's "Implements" list (an interface's:
  // "Aggregates" list) names, found as the superclass is, in list order.
  ElementVector Interfaces(const rbElementCore& element) const;
  // The full names of the scopes a name written inside the element of that
  // full name is found in besides its own and its modules': its project
  // superclasses, nearest first, then the interfaces it and they
  // implement, each once. None for a name the set holds no element of.
  QStringList InheritedScopes(const QString& fullName) const;
  // The full name of the Global element of a module with that short name
  // (case ignored); of two, the first in the set. "" for none.
  QString GlobalElement(const QString& shortName) const;
  // The superclass name that ends the element's chain of project classes
  // outside the set ("Thread" for a subclass of a subclass of Thread);
  // "" when the chain names none.
  QString OutsideSuperclass(const rbElementCore& element) const;

  // The members the element inherits, one set per project superclass,
  // nearest first. A member is inherited unless it is private (visible only
  // in its own class), is an event or menu handler (it handles something
  // for its own class and is nothing the subclass can call), or is hidden
  // by a member of the same kind and signature (a method: of the same
  // overload identity) in the class itself or in a nearer superclass. A property and a computed property of one name hide
  // each other, shared and instance ones apart; an event definition is
  // hidden once a nearer class handles the event. The answer for the last
  // element asked is kept: a page asks several times while it renders.
  QList<InheritedMembersRef> Inherited(const rbElementCore& element) const;

 private:
  // A member with the number of what it hides in the classes above (its
  // kind and signature, case ignored): equal numbers, equal keys.
  struct KeyedMember {
    rbSubElementRef member;
    int key = 0;
    bool isPrivate = false;
    bool inheritable = false;  // of a kind a subclass inherits
  };
  using KeyedMembers = std::vector<KeyedMember>;
  struct Node {
    ElementRef element;
    const rbElement* superclass = nullptr;
    ElementVector subclasses;
    ElementVector implementors;
    ElementVector interfaces;  // what it implements (an interface: aggregates)
    // Worked out on first use, once per build whatever the pages ask.
    mutable std::optional<KeyedMembers> keyed;
  };
  const Node* NodeOf(const rbElementCore& element) const;
  KeyedMembers KeyMembers(const rbElementCore& element) const;
  // The keyed members of the element: kept for a class of the set.
  const KeyedMembers& KeyedMembersOf(const rbElementCore& element, KeyedMembers& scratch) const;

  // The full name a superclass or interface name written in the scope
  // stands for among the names isKnown accepts; "" for none.
  QString ResolveName(const QString& scope, const QString& name,
                      const std::function<bool(const QString&)>& isKnown) const;

  QHash<QString, Node> pNodes;  // by folded full name
  QHash<QString, QString> pGlobalElements;  // full name by folded short name
  // Pages rendered on several threads at once share what is worked out on
  // first use: one lock guards the key numbers and the kept answer, one the
  // nodes' keyed members (keying takes the first).
  mutable std::mutex pMutex;
  mutable std::mutex pKeyingMutex;
  mutable QHash<QString, int> pKeyNumbers;  // hiding key -> its number
  mutable std::optional<QString> pInheritedKey;  // folded full name of the element kept below
  mutable QList<InheritedMembersRef> pInherited;
};
