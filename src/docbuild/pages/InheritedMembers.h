#pragma once

#include "elements/rbElement.h"

#include <QList>
#include <memory>

class InheritedMembers;
using InheritedMembersRef = std::shared_ptr<const InheritedMembers>;

// What a class takes over from one of its project superclasses: an element
// named as that superclass (name, namespace, full name) whose member lists
// hold only the superclass's members the class inherits, so a template runs
// the usual member loops over them. The members are the superclass's own,
// shared, not copied.
class InheritedMembers : public rbElement {
 public:
  explicit InheritedMembers(const rbElement& superclass);

  // One set per superclass, nearest first. A member is inherited unless it
  // is private (visible only in its own class), is an event or menu handler
  // (it handles something for its own class and is nothing the subclass
  // can call), or is hidden by a member of the same kind and signature in
  // the class itself or in a nearer superclass. A property and a computed
  // property of one name hide each other, shared and instance ones apart;
  // an event definition is hidden once a nearer class handles the event.
  static QList<InheritedMembersRef> Of(const rbElement& element, const QList<const rbElement*>& superclasses);

  // The full name of the superclass the members come from.
  QString SuperclassFullName() const { return GetFullName(); }

 private:
  void Take(const rbSubElementRef& member);
};
