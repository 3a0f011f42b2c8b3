#pragma once

#include "scanningparser/ComponentList.h"
#include "scanningparser/Core.h"

#include <memory>

namespace kova_ScanningParser::Components {

// A component that holds an ordered list of sub-components. Its own Process
// is the base one, which never matches; Sequence is its only kind.
class CompoundCore : public Core {
 public:
  // Appends a sub-component, with the processor's refusals
  // (NilComponent, DuplicateComponentIdentifier), tested against this
  // compound's sub-components only, those of nested sequences included.
  virtual void AddComponent(const std::shared_ptr<Core>& component);

  // The sub-component with that identifier, searched as the processor does;
  // nullptr when none; BadComponentIdentifier for the empty identifier.
  virtual std::shared_ptr<Core> ComponentWithIdentifier(const QString& identifier) const;

  virtual qsizetype CountComponents() const;

  // The sub-component at a 1-based index; nullptr outside 1..count.
  virtual std::shared_ptr<Core> GetComponent(qsizetype index1) const;

 protected:
  CompoundCore(const QString& identifier, qint64 qualifier) : Core(identifier, qualifier) {}

  const ComponentList& SubComponents() const { return pComponents; }

 private:
  ComponentList pComponents;
};

}  // namespace kova_ScanningParser::Components
