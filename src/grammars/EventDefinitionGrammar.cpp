#include "grammars/GrammarComponents.h"
#include "grammars/GrammarFrame.h"
#include "grammars/rbElementGrammars.h"
#include "scanningparser/Processor.h"

namespace rbElementGrammars {

namespace {

void BuildEventDefinitionGrammar(kova_ScanningParser::Processor& p) {
  AddFlagsLine(p);
  p.AddComponent(AnyWhitespace());
  AddAttributeClause(p);
  p.AddComponent(Word(QStringLiteral("Event"), kRequired));
  p.AddComponent(AnyWhitespace(kRequired));
  p.AddComponent(Through(QStringLiteral("Name"), QStringLiteral("("), false, kRequired));
  p.AddComponent(Parenthesised(QStringLiteral("Parameters"), kRequired));
  // The return type is tried only when blanks follow the parameter list; the
  // line feed after the declaration is left to "Contents".
  p.AddComponent(LineWhitespace());
  p.AddComponent(Word(QStringLiteral("As"), kRequiredDependent));
  p.AddComponent(LineWhitespace(kRequiredDependent));
  p.AddComponent(Through(QStringLiteral("Type"), kLineFeed, false, kRequiredDependent));
}

}  // namespace

Declaration ParseEventDefinitionWithScanningParser(const QString& blockText) {
  thread_local const auto processor = BuildGrammar(BuildEventDefinitionGrammar);
  return RunGrammar(*processor, blockText, {Remainder::StoredAsContents, 4});
}

}  // namespace rbElementGrammars
