/*
 * Fills an item's base fields from a declaration or from another item, and splits its note into
 * named sections that are looked up later. ExtractNoteSections turns pNote into pNoteSections
 * once; the section getters and GetInfo only read that map, and answer empty or false until it
 * exists. Virtual calls along the way, such as ExtractAccessScope and ProcessSpecialCommentLine,
 * let a kind put in its own rules. All items share one process-wide counter, which SetDBID raises.
 */
#include "model/rbCore.h"

#include "grammars/GrammarComponents.h"
#include "markdown/mmd.h"
#include "model/InfoKeys.h"
#include "model/ItemTypeCodes.h"
#include "model/PropertyNotes.h"
#include "model/UnmarkedNoteSections.h"
#include "platform/FrameworkText.h"
#include "platform/KillableThread.h"
#include "platform/RuntimeException.h"
#include "platform/TextCase.h"

#include <QRegularExpression>
#include <QStringList>
#include <atomic>

namespace {

// It is atomic so that no count is lost when items on several threads get their row ids.
std::atomic<quint64> gDBIDChanges{0};

}  // namespace

// The count rises on every call, even if the id stays the same. A changed count therefore means
// that some list may be out of date, not that it is.
void rbCore::SetDBID(qint64 id) {
  pDBID = id;
  ++gDBIDChanges;
}

quint64 rbCore::DBIDChangeCount() { return gDBIDChanges; }

// The name is trimmed here, while the attribute text is taken as it stands. The scope call is
// virtual, so a kind's own scope rule already applies during this step.
void rbCore::ReadDeclaration(qint64 parentTypeCode, const DeclarationDictionary* declaration) {
  pName = ExtractStringPropertyFromDictionary(declaration, "Name").trimmed();
  pAttributes = ExtractStringPropertyFromDictionary(declaration, rbElementGrammars::kAttributesKey);
  ExtractAccessScope(declaration, parentTypeCode);
}

void rbCore::CopyFrom(const rbCore* source) {
  if (source == nullptr) throw NilObjectException();
  // The row id is copied directly, without raising the change count, so the copy must not sit in a
  // member list yet.
  pDBID = source->pDBID;
  pDocSetID = source->pDocSetID;
  pEncoding = source->pEncoding;
  pName = source->pName;
  pScope = source->pScope;
  pNote = source->pNote;
  pAttributes = source->pAttributes;
}

QList<rbElementGrammars::ItemAttribute> rbCore::GetAttributes() const {
  return pAttributes.isEmpty() ? QList<rbElementGrammars::ItemAttribute>()
                               : rbElementGrammars::ParseAttributeList(pAttributes);
}

// The row operations are in rbCore_Rows.cpp.

QString rbCore::ExtractStringPropertyFromDictionary(const DeclarationDictionary* declaration,
                                                    const QString& key) {
  const DeclarationValue* value = declaration == nullptr ? nullptr : declaration->find(key);
  // A repeated group reads as empty here; its values are reached through
  // ExtractStringPropertyFromSequenceDict.
  return value == nullptr || value->isPassList() ? QString() : value->text();
}

QString rbCore::ExtractStringPropertyFromSequenceDict(const DeclarationDictionary* declaration,
                                                      const QString& sequenceKey, qint64 index1,
                                                      const QString& key) {
  const DeclarationValue* value = declaration == nullptr ? nullptr : declaration->find(sequenceKey);
  if (value == nullptr || !value->isPassList()) return QString();
  const DeclarationSequence repetitions = value->passes();
  // With three repetitions the indexes 1 to 3 read positions 0 to 2, while 0 and 4 give the empty
  // text.
  if (index1 < 1 || index1 > repetitions.size()) return QString();
  return repetitions.at(index1 - 1).value(key);
}

qint64 rbCore::CountSequenceIterations(const DeclarationDictionary* declaration, const QString& key) {
  const DeclarationValue* value = declaration == nullptr ? nullptr : declaration->find(key);
  return value == nullptr || !value->isPassList() ? 0 : value->passes().size();
}

// In a module both "public" and a missing scope become "Global". Elsewhere a missing scope becomes
// "Public" and any other text stays as written, letter case included. Without a declaration pScope
// is left alone and gets no default.
void rbCore::ExtractAccessScope(const DeclarationDictionary* declaration, qint64 parentTypeCode) {
  if (declaration == nullptr) return;
  pScope = ExtractStringPropertyFromDictionary(declaration, "Scope").trimmed();
  const bool inModule = parentTypeCode == ElementType::Module;
  if (inModule && textEquals(pScope, u"Public")) pScope = "Global";
  if (pScope.isEmpty()) pScope = inModule ? "Global" : "Public";
}

void rbCore::ExtractSubElement(const QString&, const QString&) {}

void rbCore::ExtractNoteSections() {
  // The sections are a snapshot: a later change of pNote does not reach them, because a second
  // call returns here.
  if (pNoteSections) return;
  pNoteSections.emplace();
  // An element's unmarked note is filed as a section of the element; one
  // that meets a section of that name in the element's own note follows it.
  const auto store = [this](const QString& name, const QString& text) {
    // Keyword lines are taken out before the text is filed, so the item can consume them in any
    // section, not just the main one.
    const QString kept = ProcessSpecialComments(text);
    QString key;
    if (PropertyNotes::IsOwnNoteSection(name)) {
      pNoteSections->insert(QString(), PropertyNotes::JoinedToMain(pNoteSections->value(QString()), kept));
    } else if (!UnmarkedNoteSections::IsUnmarkedNoteSection(name, &key)) {
      pNoteSections->insert(name, kept);
    } else if (const QString* earlier = pNoteSections->find(key)) {
      // An earlier "A" and a new "B" become two lines, and an earlier text that already ends with
      // a line feed gets no second one.
      pNoteSections->insert(key, earlier->endsWith(u'\n') ? *earlier + kept : *earlier + u'\n' + kept);
    } else {
      pNoteSections->insert(key, kept);
    }
  };
  const QString marker = QStringLiteral("[ZOB:");
  QString name;
  // Positions count from 1, and 0 means not found. Take the note "Hi", line feed, "[ZOB:A]", line
  // feed, "Yes": the marker is at p = 4 and its bracket at q = 10. The name is the one character
  // at 9, the text before is characters 1 to 3, and the next section starts at 12, past the
  // bracket and its line feed.
  qsizetype start = 1;
  qsizetype p = InStr(pNote, marker);
  while (p > 0) {
    const qsizetype q = InStr(p, pNote, QStringLiteral("]"));
    if (q == 0) break;  // an unfinished marker belongs to the section it stands in
    // The section ends with the line feed before the marker line; the next
    // one starts after the line feed that ends it. Before an unmarked note
    // that line feed only joins the two, so the text before stays as written.
    const QString nextName = Mid(pNote, p + marker.size(), q - p - marker.size());
    QString text = Mid(pNote, start, p - start);
    QString unusedKey;
    if (UnmarkedNoteSections::IsUnmarkedNoteSection(nextName, &unusedKey) && text.endsWith(u'\n')) text.chop(1);
    store(name, text);
    name = nextName;
    start = q + 2;
    p = InStr(start, pNote, marker);
    yieldPoint();
  }
  // The last stretch has no marker after it and is filed here, as is the whole of a note without
  // markers.
  store(name, Mid(pNote, start));
}

QString rbCore::GetNoteSection(const QString& section, const QString& subSection) const {
  if (!pNoteSections) return QString();
  const QString key = section.isEmpty() || subSection.isEmpty() ? subSection : section + u':' + subSection;
  return pNoteSections->value(key);
}

bool rbCore::HasNoteSection(const QString& key) const { return pNoteSections && pNoteSections->hasKey(key); }

QStringList rbCore::NoteSectionKeys() const { return pNoteSections ? pNoteSections->keys() : QStringList(); }

// The closing bracket is part of the search, so the key "Note" is not found in "[ZOB:Notes]". Pass
// a key that has a section, since a key without one also gives true.
bool rbCore::IsUnmarkedNoteSectionKey(const QString& key) const {
  if (key.isEmpty()) return false;
  const QString marker = QStringLiteral("[ZOB:") + key + u']';
  return !UnmarkedNoteSections::OwnPart(pNote).contains(marker, Qt::CaseInsensitive);
}

bool rbCore::ProcessSpecialCommentLine(const QString&, const QString&) { return false; }

QString rbCore::ProcessSpecialComments(const QString& text) {
  if (text.isEmpty()) return QString();
  // keyword, "::", blanks dropped, rest of the line
  static thread_local const QRegularExpression keywordLine(
      QStringLiteral("^([ \\t]*([a-zA-Z]*)::[ \\t]*)(.*)$"),
      QRegularExpression::CaseInsensitiveOption | QRegularExpression::MultilineOption);
  QStringList kept;
  const QStringList lines = text.split(u'\n');
  for (const QString& line : lines) {
    const QRegularExpressionMatch match = keywordLine.match(line);
    // A line goes only if it has the keyword form and the item consumes it. The line "Abc:: x y"
    // offers "Abc" and "x y"; a line that starts with "::" offers an empty keyword.
    if (!match.hasMatch() || match.lastCapturedIndex() != 3 ||
        !ProcessSpecialCommentLine(match.captured(2), match.captured(3)))
      kept.append(line);
    yieldPoint();
  }
  // A text that lost no line is kept as it is, sharing its characters
  // rather than holding a second copy of them.
  return kept.size() == lines.size() ? text : kept.join(u'\n');
}

// AddToDB returns false for an empty table name, so a kind that stores rows has to override this.
QString rbCore::GetDBTableName() const { return QString(); }
QString rbCore::GetFullName() const { return GetName(); }
QString rbCore::GetName() const { return pName; }
qint64 rbCore::GetTypeID() const { return 0; }
bool rbCore::HasDocs() const { return HasNote(); }
bool rbCore::HasNote() const { return !pNote.isEmpty(); }

QString rbCore::GetAnchorName() const { return QString::number(pDBID) + u'_' + GetFullName(); }

QString rbCore::GetInfo(const QString& key) const {
  if (IsInfoKey(key, u"NAME")) return pName;
  if (IsInfoKey(key, u"ANCHORNAME")) return GetAnchorName();
  if (IsInfoKey(key, u"MMD_NOTE")) {
    // Only items loaded from their rows have sections; a main section of
    // blanks is still converted.
    const QString mainSection = pNoteSections ? pNoteSections->value(QString()) : QString();
    return mainSection.isEmpty() ? QString() : MarkdownValue(mainSection);
  }
  if (IsInfoKey(key, u"ACCESSSCOPE")) return pScope;
  return QString();
}

// MultiMarkdown takes "key: value" lines at the very top of a text as metadata. The leading line
// feed keeps a note that begins this way in the body.
QString rbCore::MarkdownValue(const QString& source) { return mmd::Multimarkdown(u'\n' + source); }
