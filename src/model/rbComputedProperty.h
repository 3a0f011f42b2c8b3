/*
 * Gives the computed property base its type code and has its note looked up with the "CP:" prefix.
 */
#pragma once

#include "model/ItemTypeCodes.h"
#include "model/rbComputedPropertyCore.h"

class rbComputedProperty : public rbComputedPropertyCore {
 public:
  qint64 GetTypeID() const override { return MemberType::ComputedProperty; }
  void SetNoteFromLookup(const NotesDictionary* notes, bool) override {
    SetNoteFromPropertyPrefix(notes, QStringLiteral("CP:"));
  }
};
