#include "model/rbCore.h"

#include "model/ItemTypeCodes.h"
#include "platform/KillableThread.h"
#include "platform/RuntimeException.h"
#include "platform/TextCase.h"

#include <QRegularExpression>
#include <QStringList>
#include <atomic>

namespace {

std::atomic<quint64> gDBIDChanges{0};

}  // namespace

void rbCore::SetDBID(qint64 id) {
  pDBID = id;
  ++gDBIDChanges;
}

quint64 rbCore::DBIDChangeCount() { return gDBIDChanges; }

void rbCore::ReadDeclaration(qint64 parentTypeCode, const DeclarationDictionary* declaration) {
  pName = ExtractStringPropertyFromDictionary(declaration, "Name").trimmed();
  ExtractAccessScope(declaration, parentTypeCode);
}

void rbCore::CopyFrom(const rbCore* source) {
  if (source == nullptr) throw NilObjectException();
  pDBID = source->pDBID;
  pDocSetID = source->pDocSetID;
  pEncoding = source->pEncoding;
  pName = source->pName;
  pScope = source->pScope;
  pNote = source->pNote;
}

// Filled by the row layer.
void rbCore::LoadFromRow(SQLiteDatabase*, RowSet*) {}
bool rbCore::AddToDB(SQLiteDatabase*, qint64) { return false; }
void rbCore::PopulateDatabaseRecord(DatabaseRecord&) {}
bool rbCore::UpdateDBRecord(SQLiteDatabase*, RowSet*) { return false; }
void rbCore::GatherTopLevelModificationsFromDBRecord(RowSet*, zob_DB_Change*) {}

QString rbCore::ExtractStringPropertyFromDictionary(const DeclarationDictionary* declaration,
                                                    const QString& key) {
  const DeclarationValue* value = declaration == nullptr ? nullptr : declaration->find(key);
  return value == nullptr || value->isPassList() ? QString() : value->text();
}

QString rbCore::ExtractStringPropertyFromSequenceDict(const DeclarationDictionary* declaration,
                                                      const QString& sequenceKey, qint64 index1,
                                                      const QString& key) {
  const DeclarationValue* value = declaration == nullptr ? nullptr : declaration->find(sequenceKey);
  if (value == nullptr || !value->isPassList()) return QString();
  const DeclarationSequence repetitions = value->passes();
  if (index1 < 1 || index1 > repetitions.size()) return QString();
  return repetitions.at(index1 - 1).value(key);
}

qint64 rbCore::CountSequenceIterations(const DeclarationDictionary* declaration, const QString& key) {
  const DeclarationValue* value = declaration == nullptr ? nullptr : declaration->find(key);
  return value == nullptr || !value->isPassList() ? 0 : value->passes().size();
}

void rbCore::ExtractAccessScope(const DeclarationDictionary* declaration, qint64 parentTypeCode) {
  if (declaration == nullptr) return;
  pScope = ExtractStringPropertyFromDictionary(declaration, "Scope").trimmed();
  const bool inModule = parentTypeCode == ElementType::Module;
  if (inModule && textEquals(pScope, u"Public")) pScope = "Global";
  if (pScope.isEmpty()) pScope = inModule ? "Global" : "Public";
}

void rbCore::ExtractSubElement(const QString&, const QString&) {}

// Note sections are split and read by the note layer.
void rbCore::ExtractNoteSections() {}
QString rbCore::GetNoteSection(const QString&, const QString&) const { return QString(); }
bool rbCore::HasNoteSection(const QString&) const { return false; }

bool rbCore::ProcessSpecialCommentLine(const QString&, const QString&) { return false; }

QString rbCore::ProcessSpecialComments(const QString& text) {
  if (text.isEmpty()) return QString();
  // keyword, "::", blanks dropped, rest of the line
  static const QRegularExpression keywordLine(
      QStringLiteral("^([ \\t]*([a-zA-Z]*)::[ \\t]*)(.*)$"),
      QRegularExpression::CaseInsensitiveOption | QRegularExpression::MultilineOption);
  QStringList kept;
  for (const QString& line : text.split(u'\n')) {
    const QRegularExpressionMatch match = keywordLine.match(line);
    if (!match.hasMatch() || match.lastCapturedIndex() != 3 ||
        !ProcessSpecialCommentLine(match.captured(2), match.captured(3)))
      kept.append(line);
    yieldPoint();
  }
  return kept.join(u'\n');
}

QString rbCore::GetDBTableName() const { return QString(); }
QString rbCore::GetFullName() const { return GetName(); }
QString rbCore::GetName() const { return pName; }
qint64 rbCore::GetTypeID() const { return 0; }
bool rbCore::HasDocs() const { return HasNote(); }
bool rbCore::HasNote() const { return !pNote.isEmpty(); }

// Template values are answered by the template layer of each kind.
QString rbCore::GetAnchorName() const { return QString(); }
QString rbCore::GetInfo(const QString&) const { return QString(); }
