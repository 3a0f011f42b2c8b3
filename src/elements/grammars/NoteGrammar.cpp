#include "elements/grammars/GrammarComponents.h"
#include "elements/grammars/GrammarFrame.h"
#include "elements/grammars/rbElementGrammars.h"
#include "projectreader/scanningparser/Processor.h"

namespace rbElementGrammars {

namespace {

// "Name = <note name up to the line feed>"; the white space may span lines.
void BuildNoteGrammar(kova_ScanningParser::Processor& p) {
  p.AddComponent(AnyWhitespace());
  p.AddComponent(Word(QStringLiteral("Name"), kRequired));
  p.AddComponent(AnyWhitespace());
  p.AddComponent(Word(QStringLiteral("="), kRequired));
  p.AddComponent(AnyWhitespace());
  p.AddComponent(Through(QStringLiteral("Name"), kLineFeed, true, kRequired));
}

}  // namespace

Declaration ParseNoteWithScanningParser(const QString& blockText) {
  thread_local const auto processor = BuildGrammar(BuildNoteGrammar);
  return RunGrammar(*processor, blockText, {Remainder::StoredAsContents, 2});
}

}  // namespace rbElementGrammars
