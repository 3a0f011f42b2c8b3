#include "model/rbPropertyCore.h"

#include "model/InfoKeys.h"
#include "model/PropertyNotes.h"
#include "platform/FrameworkText.h"
#include "platform/TextCase.h"

void rbPropertyCore::ReadDeclaration(qint64 parentTypeCode, const DeclarationDictionary* declaration) {
  rbSubElement::ReadDeclaration(parentTypeCode, declaration);
  const QString notes = ExtractStringPropertyFromDictionary(declaration, "Notes");
  AddToComments(notes);
  pDeclaredNote = PropertyNotes::OwnLines(notes);
  // The note before the element hands out its notes.
  pNote = PropertyNotes::Combined(QString(), pDeclaredNote);
}

void rbPropertyCore::SetNoteFromPropertyPrefix(const NotesDictionary* notes, const QString& prefix) {
  // A lookup that fails leaves the note as it is: without this, the own
  // note would stand in it twice.
  pNote.clear();
  SetNoteFromPrefixes(notes, prefix);
  pNote = PropertyNotes::Combined(pNote, pDeclaredNote);
}

bool rbPropertyCore::HasDeclaredNote() const { return PropertyNotes::HasOwnNote(pNote); }

void rbPropertyCore::UnquoteValue() {
  if (!pValue.startsWith(u'"') || !pValue.endsWith(u'"')) return;
  // A lone quote is both the opening and the closing one.
  pValue = Mid(pValue, 2, qMax<qsizetype>(0, pValue.size() - 2));
  pValue.replace(QStringLiteral("\"\""), QStringLiteral("\""));
}

QString rbPropertyCore::GetInfo(const QString& key) const {
  if (IsInfoKey(key, u"FULLTEXT")) return pName + QStringLiteral(" as ") + pValueType;
  return rbSubElement::GetInfo(key);
}
