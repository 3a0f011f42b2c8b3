/*
 * Recognises an enum block from its tag-line entries: Name, an optional Type, then Flags in that
 * fixed order. The table is built once per thread and run by RunGrammar, which stores what follows
 * the Flags line as "Contents". A block that breaks the order yields no declaration.
 */
#include "grammars/GrammarComponents.h"
#include "grammars/GrammarFrame.h"
#include "grammars/rbElementGrammars.h"
#include "scanningparser/Processor.h"

namespace rbElementGrammars {

namespace {

void BuildEnumGrammar(kova_ScanningParser::Processor& p) {
  p.AddComponent(AnyWhitespace());
  p.AddComponent(Word(QStringLiteral("Name"), kRequired));
  p.AddComponent(AnyWhitespace());
  p.AddComponent(Word(QStringLiteral("="), kRequired));
  p.AddComponent(AnyWhitespace());
  // The comma ends the value and is consumed, so "Name = Colour, Flags" leaves the scan in front
  // of " Flags".
  p.AddComponent(Through(QStringLiteral("Name"), QStringLiteral(","), true, kRequired));
  p.AddComponent(AnyWhitespace());
  // An optional Type entry; the whitespace around its "=" is not optional.
  p.AddComponent(Word(QStringLiteral("Type"), kOptional));
  p.AddComponent(AnyWhitespace(kDependent));
  p.AddComponent(Word(QStringLiteral("="), kRequiredDependent));
  p.AddComponent(AnyWhitespace(kDependent));
  p.AddComponent(Through(QStringLiteral("Type"), QStringLiteral(","), true, kRequiredDependent));
  p.AddComponent(AnyWhitespace());
  p.AddComponent(Word(QStringLiteral("Flags"), kRequired));
  p.AddComponent(AnyWhitespace());
  p.AddComponent(Word(QStringLiteral("="), kRequired));
  p.AddComponent(AnyWhitespace());
  // Flags takes the rest of its line, further commas included; consuming the line feed makes
  // "Contents" start on the next line.
  p.AddComponent(Through(QStringLiteral("Flags"), kLineFeed, true, kRequired));
}

}  // namespace

Declaration ParseEnumWithScanningParser(const QString& blockText) {
  thread_local const auto processor = BuildGrammar(BuildEnumGrammar);
  // Four equals the number of keys here: Name, Type, Flags and the "Contents" that RunGrammar adds
  // before it counts.
  return RunGrammar(*processor, blockText, {Remainder::StoredAsContents, 4});
}

}  // namespace rbElementGrammars
