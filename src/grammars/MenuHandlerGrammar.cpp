/*
 * Recognises a menu handler block, from its Function line through the closing "End Function".
 * Unlike the grammars that store the remainder, this one captures the body with a component, so
 * nothing but whitespace may follow the end of the function.
 */
#include "grammars/GrammarComponents.h"
#include "grammars/GrammarFrame.h"
#include "grammars/rbElementGrammars.h"
#include "scanningparser/Processor.h"

namespace rbElementGrammars {

namespace {

void BuildMenuHandlerGrammar(kova_ScanningParser::Processor& p) {
  p.AddComponent(AnyWhitespace());
  AddAttributeClause(p);
  p.AddComponent(Word(QStringLiteral("Function"), kRequired));
  p.AddComponent(AnyWhitespace(kRequired));
  // The parenthesis is left in place because the parameter list component needs it.
  p.AddComponent(Through(QStringLiteral("Name"), QStringLiteral("("), false, kRequired));
  p.AddComponent(Parenthesised(QStringLiteral("Parameters"), kRequired));
  p.AddComponent(LineWhitespace());
  p.AddComponent(Word(QStringLiteral("As"), kRequired));
  p.AddComponent(LineWhitespace(kRequired));
  // The return type is fixed and has no key, so it is checked but does not appear in the
  // dictionary.
  p.AddComponent(Word(QStringLiteral("Boolean"), kRequired));
  p.AddComponent(LineWhitespace(kRequired));
  p.AddComponent(Word(QStringLiteral("Handles"), kRequired));
  p.AddComponent(LineWhitespace(kRequired));
  p.AddComponent(Through(QStringLiteral("Handles"), kLineFeed, true, kRequired));
  // The first "End Function" ends the body, wherever it stands; any text after it other than
  // whitespace makes RunGrammar refuse the block.
  p.AddComponent(Through(QStringLiteral("Contents"), QStringLiteral("End Function"), true, kRequired));
  p.AddComponent(AnyWhitespace());
}

}  // namespace

Declaration ParseMenuHandlerWithScanningParser(const QString& blockText) {
  thread_local const auto processor = BuildGrammar(BuildMenuHandlerGrammar);
  return RunGrammar(*processor, blockText, {Remainder::MustBeEmpty, 3});
}

}  // namespace rbElementGrammars
