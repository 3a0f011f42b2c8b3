#include "grammars/GrammarComponents.h"
#include "grammars/GrammarFrame.h"
#include "grammars/TagLineDescription.h"
#include "grammars/rbElementGrammars.h"
#include "scanningparser/Processor.h"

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

// Current IDE versions write more attributes after the name on the tag line
// («Name = Untitled, Description = ...»): the name ends before the next one.
void CutNameAtNextAttribute(kova_ScanningParser::ScanResults& dictionary) {
  const QString name = dictionary.value(QStringLiteral("Name")).text();
  const qsizetype next = NextAttributeAt(name);
  if (next < name.size()) dictionary.insert(QStringLiteral("Name"), name.left(next));
}

}  // namespace

Declaration ParseNoteWithScanningParser(const QString& blockText) {
  thread_local const auto processor = BuildGrammar(BuildNoteGrammar);
  const DescribedBlock block = TakeTagLineDescription(blockText);
  Declaration note = RunGrammar(*processor, block.blockText, {Remainder::StoredAsContents, 2}, CutNameAtNextAttribute);
  // The description leads the note's text, a paragraph of its own.
  if (note && !block.description.isEmpty()) {
    const QString lines = note->value(QStringLiteral("Contents")).text();
    note->insert(QStringLiteral("Contents"),
                 lines.trimmed().isEmpty() ? block.description : block.description + QStringLiteral("\n\n") + lines);
  }
  return note;
}

}  // namespace rbElementGrammars
