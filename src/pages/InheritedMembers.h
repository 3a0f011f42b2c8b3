#pragma once

#include "elements/rbElement.h"

#include <memory>

class InheritedMembers;
using InheritedMembersRef = std::shared_ptr<const InheritedMembers>;

// What a class takes over from one of its project superclasses: an element
// named as that superclass (name, namespace, full name) whose member lists
// hold only the superclass's members the class inherits, so a template runs
// the usual member loops over them. The members are the superclass's own,
// shared, not copied. ElementHierarchy::Inherited decides which they are.
class InheritedMembers : public rbElement {
 public:
  explicit InheritedMembers(const rbElement& superclass);

  // The full name of the superclass the members come from.
  QString SuperclassFullName() const { return GetFullName(); }
  // Appends the member to the list of its kind.
  void Take(const rbSubElementRef& member);
};
