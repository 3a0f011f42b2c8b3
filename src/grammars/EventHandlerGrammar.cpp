#include "grammars/GrammarComponents.h"
#include "grammars/GrammarFrame.h"
#include "grammars/HandlesClause.h"
#include "grammars/HeaderAttributeLine.h"
#include "grammars/rbElementGrammars.h"
#include "scanningparser/Processor.h"

namespace rbElementGrammars {

namespace {

void BuildEventHandlerGrammar(kova_ScanningParser::Processor& p) {
  p.AddComponent(AnyWhitespace());
  // Attributes on the tag line («#tag Event , Description = ...») reach us as
  // the block's first line; they are passed over.
  p.AddComponent(std::make_shared<HeaderAttributeLine>(kOptional));
  p.AddComponent(AnyWhitespace());
  AddAttributeClause(p);
  p.AddComponent(OneOf(QString(), RoutineKindWords(), kRequired));
  p.AddComponent(AnyWhitespace(kRequired));
  p.AddComponent(Through(QStringLiteral("Name"), QStringLiteral("("), false, kRequired));
  p.AddComponent(Parenthesised(QStringLiteral("Parameters"), kRequired));
  // «Sub Opening() Handles Opening»: the clause is dropped.
  p.AddComponent(std::make_shared<HandlesClause>(kOptional));
  // The return type is tried only when blanks follow the parameter list.
  p.AddComponent(LineWhitespace());
  p.AddComponent(Word(QStringLiteral("As"), kRequiredDependent));
  p.AddComponent(LineWhitespace(kRequiredDependent));
  p.AddComponent(std::make_shared<TypeBeforeHandles>(QStringLiteral("Type"), kRequiredDependent));
  p.AddComponent(std::make_shared<HandlesClause>(kOptional));
  p.AddComponent(Word(kLineFeed, kRequired));
}

}  // namespace

Declaration ParseEventHandlerWithScanningParser(const QString& blockText) {
  thread_local const auto processor = BuildGrammar(BuildEventHandlerGrammar);
  return RunGrammar(*processor, blockText, {Remainder::StoredAsContents, 4});
}

}  // namespace rbElementGrammars
