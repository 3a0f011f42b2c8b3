#include "grammars/GrammarComponents.h"
#include "grammars/GrammarFrame.h"
#include "grammars/rbElementGrammars.h"
#include "scanningparser/Processor.h"

namespace rbElementGrammars {

namespace {

void BuildPropertyGrammar(kova_ScanningParser::Processor& p) {
  AddFlagsLine(p);
  p.AddComponent(AnyWhitespace());
  // An optional note: "#tag Note", a line feed at once, and the text up to
  // "#tag EndNote".
  p.AddComponent(Word(QStringLiteral("#tag Note"), kOptional));
  p.AddComponent(Word(kLineFeed, kRequiredDependent));
  p.AddComponent(Through(QStringLiteral("Notes"), QStringLiteral("#tag EndNote"), true, kRequiredDependent));
  p.AddComponent(AnyWhitespace());
  AddAttributeClause(p);
  // Whole words, so that names such as "SharedCount" are read whole.
  p.AddComponent(WholeWordOneOf(QStringLiteral("Scope"), ScopeWords(), kOptional));
  p.AddComponent(AnyWhitespace());
  p.AddComponent(WholeWord(QStringLiteral("Shared"), kOptional, QStringLiteral("Shared")));
  p.AddComponent(AnyWhitespace());
  p.AddComponent(Through(QStringLiteral("Name"), QStringLiteral(" As"), true, kRequired));
  p.AddComponent(LineWhitespace(kRequired));
  p.AddComponent(UpToWhitespace(QStringLiteral("Type"), kRequired));
  // An optional default value on the same line.
  p.AddComponent(LineWhitespace());
  p.AddComponent(Word(QStringLiteral("="), kOptional));
  p.AddComponent(LineWhitespace(kRequiredDependent));
  p.AddComponent(Through(QStringLiteral("Value"), kLineFeed, true, kRequiredDependent));
  p.AddComponent(AnyWhitespace());
}

}  // namespace

Declaration ParsePropertyWithScanningParser(const QString& blockText) {
  thread_local const auto processor = BuildGrammar(BuildPropertyGrammar);
  return RunGrammar(*processor, blockText, {Remainder::MustBeEmpty, 7});
}

}  // namespace rbElementGrammars
