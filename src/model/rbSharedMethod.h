/*
 * A method kind whose overloads divide the one note found under "SM:" plus the name, as the
 * overload flag directs.
 */
#pragma once

#include "model/ItemTypeCodes.h"
#include "model/rbMethodCore.h"

class rbSharedMethod : public rbMethodCore {
 public:
  qint64 GetTypeID() const override { return MemberType::SharedMethod; }
  void SetNoteFromLookup(const NotesDictionary* notes, bool overloaded) override {
    SetMethodNoteFromLookup(notes, QStringLiteral("SM:"), overloaded);
  }
};
