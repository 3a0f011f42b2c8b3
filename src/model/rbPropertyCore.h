#pragma once

#include "model/rbSubElement.h"

// The base of the four property kinds: a property's "Notes" text gives it
// documentation comments (its comment lines) and a note of its own (its
// other lines, PropertyNotes.h).
class rbPropertyCore : public rbSubElement {
 public:
  void ReadDeclaration(qint64 parentTypeCode, const DeclarationDictionary* declaration) override;
  // "FULLTEXT": the name, " as " and the type, also when the type is empty;
  // any other key goes to the member base.
  QString GetInfo(const QString& key) const override;
  // Whether the note holds lines of the property's own "Notes" text.
  bool HasDeclaredNote() const;

 protected:
  rbPropertyCore() = default;

  // A value written in double quotes loses them, and each doubled quote
  // inside becomes one; any other value stays as it is.
  void UnquoteValue();
  // The note lookup of the property kinds: the note under prefix + name,
  // with the property's own note after it.
  void SetNoteFromPropertyPrefix(const NotesDictionary* notes, const QString& prefix);

 private:
  QString pDeclaredNote;  // the own lines of the "Notes" text
};
