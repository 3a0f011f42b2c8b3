#include "grammars/GrammarComponents.h"
#include "grammars/GrammarFrame.h"
#include "grammars/LibraryName.h"
#include "grammars/rbElementGrammars.h"
#include "scanningparser/Processor.h"
#include "scanningparser/Sequence.h"

namespace rbElementGrammars {

namespace {

const QString kAlias = QStringLiteral("Alias");
const QString kSelector = QStringLiteral("Selector");
const QString kQuote = QStringLiteral("\"");

void BuildExternalMethodGrammar(kova_ScanningParser::Processor& p) {
  AddFlagsLine(p);
  p.AddComponent(AnyWhitespace());
  AddAttributeClause(p);
  p.AddComponent(OneOf(QStringLiteral("Scope"), ScopeWords(), kOptional));
  p.AddComponent(AnyWhitespace());
  p.AddComponent(Word(QStringLiteral("Soft"), kOptional, QStringLiteral("Soft")));
  p.AddComponent(AnyWhitespace());
  p.AddComponent(Word(QStringLiteral("Declare"), kRequired));
  p.AddComponent(AnyWhitespace(kRequired));
  p.AddComponent(OneOf(QString(), RoutineKindWords(), kRequired));
  p.AddComponent(AnyWhitespace(kRequired));
  p.AddComponent(Through(QStringLiteral("Name"), QStringLiteral(" "), false, kRequired));
  p.AddComponent(AnyWhitespace());
  p.AddComponent(Word(QStringLiteral("Lib"), kRequired));
  p.AddComponent(AnyWhitespace(kRequired));
  p.AddComponent(std::make_shared<LibraryName>(QStringLiteral("Lib"), kRequired));

  // At most one Alias clause; a pass that fails gives its text back.
  auto alias = std::make_shared<kova_ScanningParser::Components::Sequence>(kAlias, 0, 1, kOptional);
  alias->AddComponent(AnyWhitespace());
  alias->AddComponent(Word(kAlias, kRequired));
  alias->AddComponent(AnyWhitespace());
  alias->AddComponent(Word(kQuote, kRequired));
  alias->AddComponent(Through(kAlias, kQuote, true, kRequired));
  p.AddComponent(alias);

  // An Objective-C selector, read as the alias when no Alias clause is given.
  p.AddComponent(AnyWhitespace());
  p.AddComponent(Word(kSelector, kOptional));
  p.AddComponent(AnyWhitespace(kRequiredDependent));
  p.AddComponent(Word(kQuote, kRequiredDependent));
  p.AddComponent(Through(kSelector, kQuote, true, kRequiredDependent));

  p.AddComponent(AnyWhitespace());
  p.AddComponent(Parenthesised(QStringLiteral("Parameters"), kRequired));
  // The return type is tried only when blanks follow the parameter list.
  p.AddComponent(LineWhitespace());
  p.AddComponent(Word(QStringLiteral("As"), kRequiredDependent));
  p.AddComponent(LineWhitespace(kRequiredDependent));
  p.AddComponent(Through(QStringLiteral("Type"), kLineFeed, false, kRequiredDependent));
  p.AddComponent(AnyWhitespace());
}

// The selector is not a key of the declaration; its text becomes the alias
// when there is no Alias clause.
void MoveSelectorToAlias(kova_ScanningParser::ScanResults& dictionary) {
  const QString selector = dictionary.value(kSelector).text();
  dictionary.remove(kSelector);
  if (selector.isEmpty() || !dictionary.value(kAlias).passes().isEmpty()) return;
  kova_ScanningParser::PassDictionary pass;
  pass.insert(kAlias, selector);
  dictionary.insert(kAlias, kova_ScanningParser::PassList{pass});
}

}  // namespace

Declaration ParseExternalMethodWithScanningParser(const QString& blockText) {
  thread_local const auto processor = BuildGrammar(BuildExternalMethodGrammar);
  return RunGrammar(*processor, blockText, {Remainder::MustBeEmpty, 8}, MoveSelectorToAlias);
}

}  // namespace rbElementGrammars
