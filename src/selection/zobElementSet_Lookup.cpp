// The link-target lookup: the type names an element set defines.

#include "selection/zobElementSet.h"

#include "model/rbSubElement.h"
#include "model/zoItemForType.h"
#include "platform/KillableThread.h"
#include "platform/TextCase.h"

namespace {

// The first spelling of a key stays.
void addKey(ItemTypeCheckLookup& lookup, const QString& key) {
  if (!lookup.hasKey(key)) lookup.insert(key, QString());
}

}  // namespace

ItemTypeCheckLookup zobElementSet::BuildItemTypeCheckLookup() const {
  ItemTypeCheckLookup lookup;
  for (const ElementRef& element : GetAllElements()) {
    if (!element) {
      yieldPoint();
      continue;
    }
    if (const auto* type = dynamic_cast<const zoItemForType*>(element.get())) addKey(lookup, type->GetFullName());
    for (const rbSubElementRef& member : element->GetAllSubElements()) {
      // A global type is also named without its module.
      if (const auto* type = dynamic_cast<const zoItemForType*>(member.get())) {
        addKey(lookup, type->GetFullName());
        if (textEquals(member->GetScope(), u"Global")) addKey(lookup, member->GetName());
      }
      yieldPoint();
    }
    yieldPoint();
  }
  return lookup;
}
