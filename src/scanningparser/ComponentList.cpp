/*
 * Keeps components in order, finds them by name and drives them over a text. Adding relies on the
 * lookup to detect duplicates, and the lookup enters compounds through their
 * ComponentWithIdentifier, which leads back here one level down.
 */
#include "scanningparser/ComponentList.h"

#include "platform/KillableThread.h"
#include "platform/TextCase.h"
#include "scanningparser/CompoundCore.h"
#include "scanningparser/Exceptions.h"

namespace kova_ScanningParser {

void ComponentList::Add(const ComponentPtr& component) {
  if (!component) throw Exceptions::NilComponent();
  const QString identifier = component->Identifier();
  // The emptiness test comes first because FindByIdentifier raises on an empty identifier. Only
  // the new component's own name is tested, not the names of its sub-components.
  if (!identifier.isEmpty() && FindByIdentifier(identifier))
    throw Exceptions::DuplicateComponentIdentifier();
  pComponents.push_back(component);
}

ComponentList::ComponentPtr ComponentList::FindByIdentifier(const QString& identifier) const {
  if (identifier.isEmpty()) throw Exceptions::BadComponentIdentifier();
  // Last to first, and a sequence's own identifier before its
  // sub-components: where one identifier stands at two levels, the last in
  // list order wins.
  for (auto it = pComponents.rbegin(); it != pComponents.rend(); ++it) {
    const ComponentPtr& component = *it;
    if (textEquals(component->Identifier(), identifier)) return component;
    if (auto* compound = dynamic_cast<const Components::CompoundCore*>(component.get())) {
      if (ComponentPtr inner = compound->ComponentWithIdentifier(identifier)) return inner;
    }
    yieldPoint();
  }
  return nullptr;
}

bool ComponentList::Run(QStringView& rest, bool& previousMatched) const {
  for (const ComponentPtr& component : pComponents) {
    if (previousMatched || !component->IsDependent()) {
      rest = component->Process(rest);
      // On this exit `previousMatched` still holds the value from before the failing component.
      if (!component->IsOptional() && !component->WasMatched()) return false;
      previousMatched = component->WasMatched();
    } else {
      // Skipping passes on: if A is optional and unmatched, a dependent B is skipped, and so is a
      // dependent C after it.
      previousMatched = false;
      component->ClearContents();
      component->ClearMatch();
    }
    yieldPoint();
  }
  return true;
}

}  // namespace kova_ScanningParser
