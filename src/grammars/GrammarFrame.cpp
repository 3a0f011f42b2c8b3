/*
 * Runs a grammar's processor over one block and decides whether the outcome counts as a
 * declaration. The steps depend on their order: results are taken after processing, then adjusted,
 * then checked. Both a refusal and a runtime error come back as an empty optional.
 */
#include "grammars/GrammarFrame.h"

#include "grammars/GrammarComponents.h"

#include "platform/RuntimeException.h"
#include "scanningparser/Processor.h"

namespace rbElementGrammars {

std::optional<kova_ScanningParser::ScanResults> RunGrammar(kova_ScanningParser::Processor& processor,
                                                           const QString& blockText, const GrammarRules& rules,
                                                           Finisher finish) {
  try {
    const QString rest = processor.Process(blockText);
    kova_ScanningParser::ScanResults dictionary = processor.Results();
    // Attributes are an addition to the declaration: no entry without them.
    if (const kova_ScanningParser::ScanValue* attributes = dictionary.find(kAttributesKey);
        attributes != nullptr && attributes->text().isEmpty())
      dictionary.remove(kAttributesKey);
    // Inserted before the count below, so "Contents" counts towards the minimum even when nothing
    // was left over.
    if (rules.remainder == Remainder::StoredAsContents) dictionary.insert(QStringLiteral("Contents"), rest);
    // Must precede the count, because a finisher may remove keys: the external method grammar
    // drops its Selector here and is then measured against 8.
    if (finish != nullptr) finish(dictionary);
    if (rules.remainder == Remainder::MustBeEmpty && !rest.isEmpty()) return std::nullopt;
    if (dictionary.count() < rules.minimumEntries) return std::nullopt;
    return dictionary;
  } catch (const RuntimeException&) {
    return std::nullopt;
  }
}

// The builder runs only here; later runs reuse the same components, so a table must not depend on
// any particular block.
std::unique_ptr<kova_ScanningParser::Processor> BuildGrammar(GrammarBuilder build) {
  auto processor = std::make_unique<kova_ScanningParser::Processor>();
  build(*processor);
  return processor;
}

}  // namespace rbElementGrammars
