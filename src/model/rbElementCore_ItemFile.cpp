// Reading an element from its item file: the "#tag" kind line and the
// declaration line after it, the info lines, then the "#tag" blocks of the
// part of the text the element kind uses.

#include "grammars/AttributeClause.h"
#include "model/ItemFileBlocks.h"
#include "model/ModelExceptions.h"
#include "model/RegexSearch.h"
#include "model/rbNote.h"
#include "model/rbElementCore.h"
#include "platform/KillableThread.h"
#include "platform/TextCase.h"


#include <QRegularExpression>
#include <QStringList>
#include <algorithm>

namespace {

constexpr auto kCaseless = QRegularExpression::CaseInsensitiveOption;
constexpr auto kLineStarts = QRegularExpression::MultilineOption;
constexpr auto kDotAll = QRegularExpression::DotMatchesEverythingOption;

// The kind line and the declaration line after it: kind word, then up to
// three blank-separated words and the rest of the line.
const QRegularExpression& headerPattern() {
  static thread_local const QRegularExpression pattern(
      QStringLiteral("^#tag\\s*(\\S*)\\n(\\S*) *(\\S*) *(\\S*) *(.*)\\n"), kCaseless | kLineStarts);
  return pattern;
}

// The words of a declaration line after its attribute clause, split as the
// header pattern splits a line without one.
const QRegularExpression& declarationWordsPattern() {
  static thread_local const QRegularExpression pattern(QStringLiteral("^(\\S*) *(\\S*) *(\\S*) *(.*)$"));
  return pattern;
}

// The first three words and the rest of the declaration line. The blanks
// and tabs in front of the declaration and an attribute clause there
// («→Attributes ( Hidden ) Protected Class Foo») are no words of it: the
// words are read after them.
QStringList declarationWords(QStringView line, const QRegularExpressionMatch& header) {
  const qsizetype offset = rbElementGrammars::ElementDeclarationOffset(line);
  if (offset == 0) return {header.captured(2), header.captured(3), header.captured(4), header.captured(5)};
  const QRegularExpressionMatch words = checkedMatch(declarationWordsPattern(), line.mid(offset).toString());
  return {words.captured(1), words.captured(2), words.captured(3), words.captured(4)};
}

// Everything from a line start up to the next "#tag".
const QRegularExpression& infoLinesPattern() {
  static thread_local const QRegularExpression pattern(QStringLiteral("^(.*?)(?=#tag)"),
                                                       kCaseless | kLineStarts | kDotAll);
  return pattern;
}

// The start of the line that holds position `at`.
qsizetype lineStartOf(const QString& text, qsizetype at) {
  return at == 0 ? 0 : text.lastIndexOf(u'\n', at - 1) + 1;
}

}  // namespace

void rbElementCore::ReadItemFile(qint64 objID, qint64 objContainerID, const QString& nameSpace,
                                 const QString& itemFileText, const QString& itemFilePath) {
  NotesDictionary notes;
  NotesDictionary unmarked;
  pObjID = objID;
  pObjContainerID = objContainerID;
  pNamespace = nameSpace;
  pItemFilePath = itemFilePath;

  try {
    // The declaration: name, scope and the kind's header hooks.
    qsizetype afterHeader = 0;
    const QRegularExpressionMatch header = checkedMatch(headerPattern(), itemFileText);
    if (header.hasMatch()) {
      const QString kindWord = header.captured(1);
      const qsizetype lineStart = header.capturedStart(2);
      const QStringView line = QStringView(itemFileText).mid(lineStart, header.capturedEnd(5) - lineStart);
      const QStringList words = declarationWords(line, header);
      pAttributes = rbElementGrammars::ElementAttributeClauseText(line);
      QString scopeWord = words[0];
      QString typeWord = words[1];
      QString nameWord = words[2];
      if (nameWord.isEmpty() && textEquals(scopeWord, kindWord)) {
        // "Class Foo": no scope word, the words move one place.
        nameWord = typeWord;
        typeWord = scopeWord;
        scopeWord.clear();
      }
      if (textEquals(scopeWord, u"Begin")) scopeWord.clear();
      if (!pNamespace.isEmpty()) {
        if (textEquals(scopeWord, u"Protected"))
          pScope = QStringLiteral("Public");
        else if (scopeWord.isEmpty())
          pScope = QStringLiteral("Global");
        else
          pScope = scopeWord;
      }
      ProcessElementType(typeWord);
      pName = nameWord;
      ProcessElementExtra(words[3]);
      afterHeader = header.capturedEnd(0);
    }

    // The info lines up to the first "#tag" after the header.
    qsizetype firstTag = -1;
    const QRegularExpressionMatch info = checkedMatch(infoLinesPattern(), itemFileText, afterHeader);
    if (info.hasMatch()) {
      ProcessElementInfoLines(info.captured(1).trimmed());
      firstTag = info.capturedEnd(0);
    }

    // The part of the text the kind reads its blocks from.
    const QString usable = TrimUsableVCPContents(itemFileText);
    if (usable.isEmpty()) throw zoProjectParsingException();
    const bool ownSection = !textEquals(usable, itemFileText);
    const QString& searched = ownSection ? usable : itemFileText;
    // Blocks begin at a line start, so the search begins at the start of the
    // line holding the first "#tag", not at the "#tag" itself (which is
    // usually indented).
    qsizetype from = ownSection ? 0 : firstTag < 0 ? -1 : lineStartOf(itemFileText, firstTag);

    // Where the searched part starts in the whole text, for the members'
    // places in the file.
    const qsizetype searchedAt = ownSection ? std::max<qsizetype>(itemFileText.indexOf(usable), 0) : 0;
    const ItemFileBlocks blocks(from >= 0 ? searched : QString());
    while (from >= 0) {
      const std::optional<ItemFileBlocks::Block> block = blocks.Next(from);
      if (!block) break;
      const QString& kind = block->tag;
      const QString& body = block->body;
      try {
        if (textEquals(kind, u"note")) {
          bool marked = false;
          const std::shared_ptr<rbNote> note = ReadNoteBlock(body, &marked);
          // Notes without the mark are not looked up: an element that does
          // not take them keeps them apart, as sections after its own note.
          NotesDictionary& kept = marked || WantsUnmarkedNotes() ? notes : unmarked;
          if (note) {
            const QString key = note->GetName();
            if (const std::shared_ptr<rbNote>* held = kept.find(key))
              (*held)->AppendContents(note->GetValue());
            else
              kept.insert(key, note);
          }
        } else {
          pReadingBlockAt = searchedAt + block->bodyStart;
          ExtractSubElement(kind, body);
          pReadingBlockAt = -1;
        }
      } catch (const zoProjectParsingException& refused) {
        // The block alone does not tell where it stands; the file does.
        if (itemFilePath.isEmpty()) throw;
        throw zoProjectParsingException(itemFilePath + QStringLiteral(": ") +
                                        (refused.Message().isEmpty() ? kind + QStringLiteral(" block does not read.")
                                                                     : refused.Message()));
      }
      yieldPoint();
      from = block->end;
    }

    SetupNotes(&notes);
    AppendUnmarkedNotes(unmarked);
  } catch (const RegularExpressionFailure& failure) {
    // A failed search would otherwise leave a half-read element that looks
    // whole; a rescan would then propose deleting what was not read.
    const QString file = itemFilePath.isEmpty() ? QStringLiteral("an item file") : itemFilePath;
    throw zoProjectParsingException(QStringLiteral("A text search failed while reading ") + file + QStringLiteral(": ") +
                                    failure.Message());
  }
}

void rbElementCore::ProcessElementInfoLines(const QString& infoText) {
  for (const QString& piece : infoText.split(u'\n')) {
    const QString line = piece.trimmed();
    if (!line.isEmpty() && !textStartsWith(line, u"End")) ProcessElementInfoLine(line);
    yieldPoint();
  }
}
