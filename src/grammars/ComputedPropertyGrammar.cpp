#include "grammars/GrammarComponents.h"
#include "grammars/GrammarFrame.h"
#include "grammars/rbElementGrammars.h"
#include "scanningparser/Processor.h"

namespace rbElementGrammars {

namespace {

// An optional nested block: its tag, a line feed at once, and its text (the
// key) up to the closing tag.
void AddNestedBlock(kova_ScanningParser::Processor& p, const QString& key, const QString& tag,
                    const QString& endTag) {
  p.AddComponent(Word(tag, kOptional));
  p.AddComponent(Word(kLineFeed, kRequiredDependent));
  p.AddComponent(Through(key, endTag, true, kRequiredDependent));
  p.AddComponent(AnyWhitespace());
}

void BuildComputedPropertyGrammar(kova_ScanningParser::Processor& p) {
  AddFlagsLine(p);
  p.AddComponent(AnyWhitespace());
  // Read only in this order.
  AddNestedBlock(p, QStringLiteral("Notes"), QStringLiteral("#tag Note"), QStringLiteral("#tag EndNote"));
  AddNestedBlock(p, QStringLiteral("Getter"), QStringLiteral("#tag Getter"), QStringLiteral("#tag EndGetter"));
  AddNestedBlock(p, QStringLiteral("Setter"), QStringLiteral("#tag Setter"), QStringLiteral("#tag EndSetter"));
  AddAttributeClause(p);
  // Whole words, so that names such as "PrivateKey" are read whole.
  p.AddComponent(WholeWordOneOf(QStringLiteral("Scope"), ScopeWords(), kOptional));
  p.AddComponent(AnyWhitespace());
  p.AddComponent(WholeWord(QStringLiteral("Shared"), kOptional, QStringLiteral("Shared")));
  p.AddComponent(AnyWhitespace());
  p.AddComponent(Through(QStringLiteral("Name"), QStringLiteral(" "), true, kRequired));
  p.AddComponent(Word(QStringLiteral("As"), kRequired));
  p.AddComponent(LineWhitespace());
  p.AddComponent(Through(QStringLiteral("Type"), kLineFeed, true, kRequired));
  p.AddComponent(AnyWhitespace());
}

}  // namespace

Declaration ParseComputedPropertyWithScanningParser(const QString& blockText) {
  thread_local const auto processor = BuildGrammar(BuildComputedPropertyGrammar);
  return RunGrammar(*processor, blockText, {Remainder::MustBeEmpty, 8});
}

}  // namespace rbElementGrammars
