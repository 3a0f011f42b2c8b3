#include "scanningparser/Sequence.h"

#include "platform/KillableThread.h"
#include "scanningparser/Exceptions.h"

namespace kova_ScanningParser::Components {

Sequence::Sequence(const QString& identifier, qint64 minOccurrences, qint64 maxOccurrences,
                   qint64 qualifier)
    : CompoundCore(identifier, qualifier),
      pMaxOccurrences(maxOccurrences),
      pMinOccurrences(minOccurrences) {}

namespace {

// First store wins, so that the component first in list order keeps its
// identifier's entry (and its spelling).
void storeFirst(PassDictionary& pass, const Core& component) {
  const QString identifier = component.Identifier();
  if (!identifier.isEmpty() && !pass.hasKey(identifier)) pass.insert(identifier, component.Contents());
}

}  // namespace

PassDictionary Sequence::BuildSequencePass() const {
  PassDictionary pass;
  for (const auto& component : SubComponents()) {
    if (auto* nested = dynamic_cast<const Sequence*>(component.get())) {
      for (qsizetype i = 1; i <= nested->CountComponents(); ++i) storeFirst(pass, *nested->GetComponent(i));
    } else {
      storeFirst(pass, *component);
    }
    yieldPoint();
  }
  return pass;
}

const PassList& Sequence::ContentsArray() const { return pContentsArray; }

void Sequence::ClearContents() {
  CompoundCore::ClearContents();
  pContentsArray.clear();
}

QStringView Sequence::Process(QStringView text) {
  ClearContents();
  ClearMatch();

  QStringView rest = text;
  qint64 passes = 0;
  // Set once, not per pass: a pass's first sub-component sees what the last
  // sub-component of the pass before left.
  bool previousMatched = false;
  while (passes < MaxPasses) {
    QStringView passRest = rest;
    bool completed = false;
    try {
      completed = SubComponents().Run(passRest, previousMatched);
    } catch (const Exceptions::FailedMatch&) {
      completed = false;  // a nested sequence outside its limits fails this pass only
    }
    if (!completed) break;
    pContentsArray.append(BuildSequencePass());
    rest = passRest;
    ++passes;
    yieldPoint();
  }

  pWasMatched = passes > 0;
  if (passes == 0 && !IsOptional()) throw Exceptions::FailedMatch();
  if (pMinOccurrences >= 0 && passes < pMinOccurrences) throw Exceptions::FailedMatch();
  if (pMaxOccurrences >= 1 && passes > pMaxOccurrences) throw Exceptions::FailedMatch();
  return rest;
}

}  // namespace kova_ScanningParser::Components
