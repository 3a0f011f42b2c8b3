#pragma once

#include "scanningparser/ComponentList.h"
#include "scanningparser/Core.h"
#include "scanningparser/ScanResults.h"

#include <QString>
#include <memory>

namespace kova_ScanningParser {

// Runs an ordered list of components over a text, each consuming a prefix of
// what the ones before left. Built once by a grammar and reused for every
// text; one Process (and its Results) at a time.
class Processor {
 public:
  Processor() = default;
  virtual ~Processor() = default;

  Processor(const Processor&) = delete;
  Processor& operator=(const Processor&) = delete;

  // Appends a component. Raises NilComponent for nothing and
  // DuplicateComponentIdentifier when a component already found by
  // ComponentWithIdentifier has its (non-empty) identifier.
  virtual void AddComponent(const std::shared_ptr<Components::Core>& component);

  // The component with that identifier, here or inside a sequence at any
  // depth, the last in list order winning; nullptr when none. Raises
  // BadComponentIdentifier for the empty identifier.
  virtual std::shared_ptr<Components::Core> ComponentWithIdentifier(const QString& identifier) const;

  // Runs the components and returns what is left after the last one. Raises
  // FailedMatch when a required component runs and does not match; the
  // components after it keep the state of an earlier text.
  virtual QString Process(const QString& text);

  // One entry per named component: its contents, or a sequence's passes.
  // Built afresh from the components' present state on every call.
  virtual ScanResults Results() const;

 private:
  ComponentList pComponents;
};

}  // namespace kova_ScanningParser
