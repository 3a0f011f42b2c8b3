/*
 * A property kind that looks up its note under "SCP:" plus its name and ignores the overload flag.
 */
#pragma once

#include "model/ItemTypeCodes.h"
#include "model/rbComputedPropertyCore.h"

class rbSharedComputedProperty : public rbComputedPropertyCore {
 public:
  qint64 GetTypeID() const override { return MemberType::SharedComputedProperty; }
  void SetNoteFromLookup(const NotesDictionary* notes, bool) override {
    SetNoteFromPropertyPrefix(notes, QStringLiteral("SCP:"));
  }
};
