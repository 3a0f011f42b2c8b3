#pragma once

#include "scanningparser/Core.h"

#include <QString>
#include <QStringView>
#include <memory>
#include <vector>

namespace kova_ScanningParser {

// The ordered components of a processor or of a sequence, with the two rules
// both share: how components are added and found by identifier, and how they
// run one after another over a text.
class ComponentList {
 public:
  using ComponentPtr = std::shared_ptr<Components::Core>;

  // Appends the component. Raises NilComponent for nothing and
  // DuplicateComponentIdentifier when its non-empty identifier is found
  // already (FindByIdentifier); unnamed components may repeat.
  void Add(const ComponentPtr& component);

  // The component with that identifier, searching from the last to the first
  // and into sequences at any depth; nullptr when there is none. Raises
  // BadComponentIdentifier for the empty identifier.
  ComponentPtr FindByIdentifier(const QString& identifier) const;

  // Runs the components over `rest`, each on what the one before left, and
  // leaves in `rest` what the last one left. A dependent component runs only
  // when `previousMatched` is true; a skipped one is cleared and counts as
  // unmatched. Returns false, at once, when a required component ran and did
  // not match. `previousMatched` carries the flag in and out, so that a
  // sequence's next pass sees what its last pass left.
  bool Run(QStringView& rest, bool& previousMatched) const;

  qsizetype Count() const { return static_cast<qsizetype>(pComponents.size()); }
  const ComponentPtr& At(qsizetype index) const { return pComponents[index]; }

  auto begin() const { return pComponents.begin(); }
  auto end() const { return pComponents.end(); }

 private:
  std::vector<ComponentPtr> pComponents;
};

}  // namespace kova_ScanningParser
