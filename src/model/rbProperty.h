/*
 * A property kind that unquotes its value right after the base has read the declaration, since
 * pValue is filled there; its note is looked up under "P:".
 */
#pragma once

#include "model/ItemTypeCodes.h"
#include "model/rbPropertyCore.h"

class rbProperty : public rbPropertyCore {
 public:
  void ReadDeclaration(qint64 parentTypeCode, const DeclarationDictionary* declaration) override {
    rbPropertyCore::ReadDeclaration(parentTypeCode, declaration);
    UnquoteValue();
  }
  qint64 GetTypeID() const override { return MemberType::Property; }
  void SetNoteFromLookup(const NotesDictionary* notes, bool) override {
    SetNoteFromPropertyPrefix(notes, QStringLiteral("P:"));
  }
};
