/*
 * A member kind that stays without a scope and takes as its note the whole dictionary entry under
 * "MH:" plus its name.
 */
#pragma once

#include "model/ItemTypeCodes.h"
#include "model/rbSubElement.h"

class rbMenuHandler : public rbSubElement {
 public:
  // Has no access scope, whatever the declaration says.
  void ExtractAccessScope(const DeclarationDictionary*, qint64) override {}
  qint64 GetTypeID() const override { return MemberType::MenuHandler; }
  void SetNoteFromLookup(const NotesDictionary* notes, bool) override {
    SetNoteFromPrefixes(notes, QStringLiteral("MH:"));
  }
};
