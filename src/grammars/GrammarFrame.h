#pragma once

#include "scanningparser/ScanResults.h"

#include <QString>
#include <memory>
#include <optional>

namespace kova_ScanningParser {
class Processor;
}

// The run that every declaration grammar shares: process the block text,
// take the results, apply the grammar's remainder rule and minimum, and turn
// every runtime error (a failed match above all) into "no declaration". The
// application-end and thread-end errors are not runtime errors and pass.
namespace rbElementGrammars {

enum class Remainder {
  StoredAsContents,  // what no component consumed becomes "Contents"
  MustBeEmpty,       // anything left over refuses the block
};

struct GrammarRules {
  Remainder remainder;
  qsizetype minimumEntries;
};

// Adjusts a dictionary after the run and before the checks.
using Finisher = void (*)(kova_ScanningParser::ScanResults& dictionary);

std::optional<kova_ScanningParser::ScanResults> RunGrammar(kova_ScanningParser::Processor& processor,
                                                           const QString& blockText, const GrammarRules& rules,
                                                           Finisher finish = nullptr);

// Builds a grammar's processor from its component table. Each grammar keeps
// the result for its thread (thread_local), so a worker and the main thread
// never share one run's state.
using GrammarBuilder = void (*)(kova_ScanningParser::Processor& processor);
std::unique_ptr<kova_ScanningParser::Processor> BuildGrammar(GrammarBuilder build);

}  // namespace rbElementGrammars
