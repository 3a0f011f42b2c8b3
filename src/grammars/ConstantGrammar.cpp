#include "grammars/ConstantDefault.h"
#include "grammars/GrammarComponents.h"
#include "grammars/GrammarFrame.h"
#include "grammars/rbElementGrammars.h"
#include "scanningparser/Processor.h"
#include "scanningparser/Sequence.h"

namespace rbElementGrammars {

namespace {

// One attribute of the constant's tag line: the word, "=", and the value (the
// key) up to the terminator, which is consumed. Whitespace may stand around
// the "=" and before the word.
void AddAttribute(kova_ScanningParser::Processor& p, const QString& word, const QString& terminator) {
  p.AddComponent(AnyWhitespace());
  p.AddComponent(Word(word, kRequired));
  p.AddComponent(AnyWhitespace());
  p.AddComponent(Word(QStringLiteral("="), kRequired));
  p.AddComponent(AnyWhitespace());
  p.AddComponent(Through(word, terminator, true, kRequired));
}

// One field of an instance line: the word, "= " with exactly that one blank,
// and the value (the key) up to the terminator, which is consumed.
void AddInstanceField(kova_ScanningParser::Components::Sequence& s, const QString& word, const QString& terminator) {
  s.AddComponent(AnyWhitespace());
  s.AddComponent(Word(word, kRequired));
  s.AddComponent(AnyWhitespace());
  s.AddComponent(Word(QStringLiteral("= "), kRequired));
  s.AddComponent(Through(word, terminator, true, kRequired));
}

void BuildConstantGrammar(kova_ScanningParser::Processor& p) {
  const QString comma = QStringLiteral(",");
  AddAttribute(p, QStringLiteral("Name"), comma);
  AddAttribute(p, QStringLiteral("Type"), comma);
  AddAttribute(p, QStringLiteral("Dynamic"), comma);
  // A text default may hold commas and the word Scope ("Pick a range, scope
  // or unit"), so it ends at its closing quote, not at its own first comma.
  p.AddComponent(AnyWhitespace());
  p.AddComponent(Word(QStringLiteral("Default"), kRequired));
  p.AddComponent(AnyWhitespace());
  p.AddComponent(Word(QStringLiteral("="), kRequired));
  p.AddComponent(AnyWhitespace());
  p.AddComponent(std::make_shared<ConstantDefault>(QStringLiteral("Default"), kRequired));
  AddAttribute(p, QStringLiteral("Scope"), kLineFeed);

  // Any number of instance lines, «#tag Instance, Platform = ..., Language = ..., Definition = ...».
  auto instances =
      std::make_shared<kova_ScanningParser::Components::Sequence>(QStringLiteral("ConstantInstances"), 0, -1, kOptional);
  instances->AddComponent(AnyWhitespace());
  instances->AddComponent(Word(QStringLiteral("#tag"), kRequired));
  instances->AddComponent(AnyWhitespace(kRequired));
  instances->AddComponent(Word(QStringLiteral("Instance,"), kRequired));
  AddInstanceField(*instances, QStringLiteral("Platform"), comma);
  AddInstanceField(*instances, QStringLiteral("Language"), comma);
  AddInstanceField(*instances, QStringLiteral("Definition"), kLineFeed);
  p.AddComponent(instances);

  p.AddComponent(AnyWhitespace());
}

// Current IDE versions write more attributes after Scope on the same line
// (", Description = ..."); the scope is the value up to the first comma.
void CutScopeAtComma(kova_ScanningParser::ScanResults& dictionary) {
  const QString scope = dictionary.value(QStringLiteral("Scope")).text();
  const qsizetype comma = scope.indexOf(QLatin1Char(','));
  if (comma >= 0) dictionary.insert(QStringLiteral("Scope"), scope.left(comma));
}

}  // namespace

Declaration ParseConstantWithScanningParser(const QString& blockText) {
  thread_local const auto processor = BuildGrammar(BuildConstantGrammar);
  return RunGrammar(*processor, blockText, {Remainder::MustBeEmpty, 5}, CutScopeAtComma);
}

}  // namespace rbElementGrammars
