/*
 * A property kind that reads its declaration through the base and then unquotes the value, an
 * order UnquoteValue needs; its note is looked up under "SP:".
 */
#pragma once

#include "model/ItemTypeCodes.h"
#include "model/rbPropertyCore.h"

class rbSharedProperty : public rbPropertyCore {
 public:
  void ReadDeclaration(qint64 parentTypeCode, const DeclarationDictionary* declaration) override {
    rbPropertyCore::ReadDeclaration(parentTypeCode, declaration);
    UnquoteValue();
  }
  qint64 GetTypeID() const override { return MemberType::SharedProperty; }
  void SetNoteFromLookup(const NotesDictionary* notes, bool) override {
    SetNoteFromPropertyPrefix(notes, QStringLiteral("SP:"));
  }
};
