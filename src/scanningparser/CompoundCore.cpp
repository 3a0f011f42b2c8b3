/*
 * Gives a component its own sub-components by forwarding to a ComponentList, so nested lists
 * follow the same rules as a processor's.
 */
#include "scanningparser/CompoundCore.h"

namespace kova_ScanningParser::Components {

void CompoundCore::AddComponent(const std::shared_ptr<Core>& component) {
  pComponents.Add(component);
}

std::shared_ptr<Core> CompoundCore::ComponentWithIdentifier(const QString& identifier) const {
  return pComponents.FindByIdentifier(identifier);
}

qsizetype CompoundCore::CountComponents() const { return pComponents.Count(); }

std::shared_ptr<Core> CompoundCore::GetComponent(qsizetype index1) const {
  // With three sub-components, 1 to 3 become 0 to 2, while 0 and 4 give nullptr.
  if (index1 < 1 || index1 > pComponents.Count()) return nullptr;
  return pComponents.At(index1 - 1);
}

}  // namespace kova_ScanningParser::Components
