/*
 * Reads a structure's tag line as two attributes in fixed order, the name up to a comma and then
 * the flags up to the line feed, and keeps the lines after it as the contents.
 */
#include "grammars/GrammarComponents.h"
#include "grammars/GrammarFrame.h"
#include "grammars/rbElementGrammars.h"
#include "scanningparser/Processor.h"

namespace rbElementGrammars {

namespace {

void BuildStructureGrammar(kova_ScanningParser::Processor& p) {
  p.AddComponent(AnyWhitespace());
  p.AddComponent(Word(QStringLiteral("Name"), kRequired));
  p.AddComponent(AnyWhitespace());
  p.AddComponent(Word(QStringLiteral("="), kRequired));
  // No whitespace step here: the blanks after "=" stay in the name.
  p.AddComponent(Through(QStringLiteral("Name"), QStringLiteral(","), true, kRequired));
  p.AddComponent(AnyWhitespace());
  p.AddComponent(Word(QStringLiteral("Flags"), kRequired));
  p.AddComponent(AnyWhitespace());
  p.AddComponent(Word(QStringLiteral("="), kRequired));
  // Unlike after the name's "=", the blanks are skipped here, so the flags start at their first
  // visible character.
  p.AddComponent(AnyWhitespace());
  p.AddComponent(Through(QStringLiteral("Flags"), kLineFeed, true, kRequired));
}

}  // namespace

Declaration ParseStructureWithScanningParser(const QString& blockText) {
  // Built on a thread's first call and kept for its later ones, so no two threads share a
  // processor.
  thread_local const auto processor = BuildGrammar(BuildStructureGrammar);
  return RunGrammar(*processor, blockText, {Remainder::StoredAsContents, 3});
}

}  // namespace rbElementGrammars
