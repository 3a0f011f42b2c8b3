/*
 * Recognises a method block: the Flags line, then the declaration with its optional scope, Shared
 * and return type. The components run through the line feed that ends the declaration, and
 * RunGrammar stores the rest as "Contents". The same table serves Sub and Function, and the kind
 * word is not kept.
 */
#include "grammars/GrammarComponents.h"
#include "grammars/GrammarFrame.h"
#include "grammars/rbElementGrammars.h"
#include "scanningparser/Processor.h"

namespace rbElementGrammars {

namespace {

void BuildMethodGrammar(kova_ScanningParser::Processor& p) {
  AddFlagsLine(p);
  p.AddComponent(AnyWhitespace());
  AddAttributeClause(p);
  p.AddComponent(OneOf(QStringLiteral("Scope"), ScopeWords(), kOptional));
  p.AddComponent(AnyWhitespace());
  // Given a key, unlike the other fixed words here, so the dictionary shows whether the word was
  // present.
  p.AddComponent(Word(QStringLiteral("Shared"), kOptional, QStringLiteral("Shared")));
  p.AddComponent(AnyWhitespace());
  p.AddComponent(OneOf(QString(), RoutineKindWords(), kRequired));
  p.AddComponent(AnyWhitespace(kRequired));
  p.AddComponent(Through(QStringLiteral("Name"), QStringLiteral("("), false, kRequired));
  p.AddComponent(Parenthesised(QStringLiteral("Parameters"), kRequired));
  // The return type is tried only when blanks follow the parameter list.
  p.AddComponent(LineWhitespace());
  p.AddComponent(Word(QStringLiteral("As"), kRequiredDependent));
  p.AddComponent(LineWhitespace(kRequiredDependent));
  // Leaves the line feed, so that the required one below matches whether or not a return type was
  // read.
  p.AddComponent(Through(QStringLiteral("Type"), kLineFeed, false, kRequiredDependent));
  // Consumed here so that "Contents" starts with the line after the declaration.
  p.AddComponent(Word(kLineFeed, kRequired));
}

}  // namespace

Declaration ParseMethodWithScanningParser(const QString& blockText) {
  thread_local const auto processor = BuildGrammar(BuildMethodGrammar);
  // Seven covers Flags, Scope, Shared, Name, Parameters, Type and Contents; a new key in the table
  // means looking at this number again.
  return RunGrammar(*processor, blockText, {Remainder::StoredAsContents, 7});
}

}  // namespace rbElementGrammars
