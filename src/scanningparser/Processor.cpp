/*
 * Runs a component list over a whole text, then reads the captures back from the components
 * themselves. Results therefore has to be called before the next Process replaces them.
 */
#include "scanningparser/Processor.h"

#include "platform/KillableThread.h"
#include "scanningparser/Exceptions.h"
#include "scanningparser/Sequence.h"

namespace kova_ScanningParser {

void Processor::AddComponent(const std::shared_ptr<Components::Core>& component) {
  pComponents.Add(component);
}

std::shared_ptr<Components::Core> Processor::ComponentWithIdentifier(const QString& identifier) const {
  return pComponents.FindByIdentifier(identifier);
}

QString Processor::Process(const QString& text) {
  QStringView rest = text;
  bool previousMatched = false;
  if (!pComponents.Run(rest, previousMatched)) throw Exceptions::FailedMatch();
  // Components take only from the front, so an equal size means an equal text.
  if (rest.size() == text.size()) return text;  // nothing consumed: share, don't copy
  return rest.toString();
}

ScanResults Processor::Results() const {
  ScanResults results;
  for (const auto& component : pComponents) {
    const QString identifier = component->Identifier();
    // An unnamed sequence gets no entry, and its sub-components' captures are left out with it.
    if (!identifier.isEmpty()) {
      // Sequences are told apart because their own contents stay empty; what they captured is in
      // the pass list.
      if (auto* sequence = dynamic_cast<const Components::Sequence*>(component.get()))
        results.insert(identifier, ScanValue(sequence->ContentsArray()));
      else
        results.insert(identifier, ScanValue(component->Contents()));
    }
    yieldPoint();
  }
  return results;
}

}  // namespace kova_ScanningParser
