#pragma once

#include "scanningparser/Core.h"

#include <QString>
#include <QStringList>
#include <memory>

namespace kova_ScanningParser {
class Processor;
}

// Short names for the scanning-parser components as the grammar tables write
// them, so that each grammar reads as its table: kind, key, argument,
// qualifier. An empty key makes a component that only consumes text.
namespace rbElementGrammars {

using Component = std::shared_ptr<kova_ScanningParser::Components::Core>;

inline constexpr qint64 kOptional = 0;
inline constexpr qint64 kRequired = kova_ScanningParser::Components::Core::Required;
inline constexpr qint64 kDependent = kova_ScanningParser::Components::Core::Dependent;
inline constexpr qint64 kRequiredDependent = kRequired | kDependent;

inline const QString kLineFeed = QStringLiteral("\n");

// A run of blanks, tabs, carriage returns and line feeds.
Component AnyWhitespace(qint64 qualifier = kOptional);
// A run of blanks and tabs.
Component LineWhitespace(qint64 qualifier = kOptional);
// A fixed text; with a key, the key holds the text as written here.
Component Word(const QString& text, qint64 qualifier, const QString& key = QString());
// The same, taken only when whitespace follows it.
Component WholeWord(const QString& text, qint64 qualifier, const QString& key = QString());
// Everything up to the first occurrence of the terminator.
Component Through(const QString& key, const QString& terminator, bool consumeTerminator, qint64 qualifier);
// A parameter list in parentheses (quoted text inside is skipped); the key
// holds what stands between the outer parentheses.
Component Parenthesised(const QString& key, qint64 qualifier);
// The first of the choices that the text begins with.
Component OneOf(const QString& key, const QStringList& choices, qint64 qualifier);
// The same, taken only when whitespace follows the choice.
Component WholeWordOneOf(const QString& key, const QStringList& choices, qint64 qualifier);
// Everything up to the first blank, tab or line end, which is left.
Component UpToWhitespace(const QString& key, qint64 qualifier);

// The scope words, in the order they are tried.
QStringList ScopeWords();
// The routine kind words.
QStringList RoutineKindWords();

// The tag line's Flags entry that opens most blocks: optional whitespace,
// "Flags", optional whitespace, "=", optional whitespace, and the value up to
// the line feed, which is consumed ("Flags").
void AddFlagsLine(kova_ScanningParser::Processor& processor);

// The key of the text inside an attribute clause's parentheses. A
// declaration without attributes has no entry under it (RunGrammar), so its
// dictionary holds exactly the grammar's own keys.
inline const QString kAttributesKey = QStringLiteral("Attributes");

// An optional attribute clause at the front of a declaration line
// ("Attributes") and the whitespace after it.
void AddAttributeClause(kova_ScanningParser::Processor& processor);

}  // namespace rbElementGrammars
