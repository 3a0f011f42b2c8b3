/*
 * Builds the components from which the grammar tables are put together, and two runs of components
 * that several tables share. Each factory call makes a new object, since a component keeps the
 * state of its own match. The tables add these objects to a Processor in the order in which the
 * text must be read.
 */
#include "grammars/GrammarComponents.h"

#include "grammars/AttributeClause.h"
#include "grammars/ParameterList.h"
#include "grammars/WholeWord.h"
#include "scanningparser/Choice.h"
#include "scanningparser/Match.h"
#include "scanningparser/Processor.h"
#include "scanningparser/ThroughMatch.h"
#include "scanningparser/ThroughWhitespace.h"
#include "scanningparser/Whitespace.h"

namespace rbElementGrammars {

using namespace kova_ScanningParser::Components;

// The false lets the run cross line ends, so this must not stand where a following line feed has a
// meaning of its own.
Component AnyWhitespace(qint64 qualifier) { return std::make_shared<Whitespace>(QString(), false, qualifier); }

// The true keeps the run on its line: after a parameter list, the line feed that ends the
// declaration stays for the next component.
Component LineWhitespace(qint64 qualifier) { return std::make_shared<Whitespace>(QString(), true, qualifier); }

// The key comes last here so that it can default to empty, but first in the component's
// constructor; the two strings are easy to swap unnoticed.
Component Word(const QString& text, qint64 qualifier, const QString& key) {
  return std::make_shared<Match>(key, text, qualifier);
}

Component WholeWord(const QString& text, qint64 qualifier, const QString& key) {
  return std::make_shared<WholeWordMatch>(key, text, qualifier);
}

Component Through(const QString& key, const QString& terminator, bool consumeTerminator, qint64 qualifier) {
  return std::make_shared<ThroughMatch>(key, terminator, consumeTerminator, qualifier);
}

// Reads from the opening parenthesis itself, which is why the tables capture the name before it
// with a Through that leaves "(" in place.
Component Parenthesised(const QString& key, qint64 qualifier) {
  return std::make_shared<ParameterList>(key, qualifier);
}

Component OneOf(const QString& key, const QStringList& choices, qint64 qualifier) {
  return std::make_shared<Choice>(key, choices, qualifier);
}

Component WholeWordOneOf(const QString& key, const QStringList& choices, qint64 qualifier) {
  return std::make_shared<WholeWordChoice>(key, choices, qualifier);
}

Component UpToWhitespace(const QString& key, qint64 qualifier) {
  return std::make_shared<ThroughWhitespace>(key, false, qualifier);
}

// Neither word is a prefix of the other, so the first match is also the only one; a new word that
// begins with an existing one would have to stand before it.
QStringList ScopeWords() { return {QStringLiteral("Protected"), QStringLiteral("Private")}; }

// The choice alone does not test for a word end; the tables follow it with required whitespace,
// which keeps "Subtotal" from passing as "Sub".
QStringList RoutineKindWords() { return {QStringLiteral("Sub"), QStringLiteral("Function")}; }

void AddFlagsLine(kova_ScanningParser::Processor& processor) {
  processor.AddComponent(AnyWhitespace());
  processor.AddComponent(Word(QStringLiteral("Flags"), kRequired));
  processor.AddComponent(AnyWhitespace());
  processor.AddComponent(Word(QStringLiteral("="), kRequired));
  processor.AddComponent(AnyWhitespace());
  processor.AddComponent(Through(QStringLiteral("Flags"), kLineFeed, true, kRequired));
}

void AddAttributeClause(kova_ScanningParser::Processor& processor) {
  // Optional, so a declaration without attributes goes on; RunGrammar then drops the key if its
  // text is empty.
  processor.AddComponent(std::make_shared<AttributeClause>(kAttributesKey, kOptional));
  processor.AddComponent(AnyWhitespace());
}

}  // namespace rbElementGrammars
