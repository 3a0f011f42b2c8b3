#include "pages/InheritedMembers.h"

#include "model/rbSubElement.h"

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
