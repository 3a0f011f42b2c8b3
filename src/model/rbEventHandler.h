/*
 * A member kind that takes no access scope from its declaration and looks for its note under two
 * prefixes, "EH:" and "E:".
 */
#pragma once

#include "model/ItemTypeCodes.h"
#include "model/rbSubElement.h"

class rbEventHandler : public rbSubElement {
 public:
  // Has no access scope, whatever the declaration says.
  void ExtractAccessScope(const DeclarationDictionary*, qint64) override {}
  qint64 GetTypeID() const override { return MemberType::EventHandler; }
  void SetNoteFromLookup(const NotesDictionary* notes, bool) override {
    SetNoteFromPrefixes(notes, QStringLiteral("EH:"), QStringLiteral("E:"));
  }
};
