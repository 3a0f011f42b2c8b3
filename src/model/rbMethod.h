/*
 * A method kind that passes on the overload flag, so overloads divide the one note under "M:" plus
 * the name.
 */
#pragma once

#include "model/ItemTypeCodes.h"
#include "model/rbMethodCore.h"

class rbMethod : public rbMethodCore {
 public:
  qint64 GetTypeID() const override { return MemberType::Method; }
  void SetNoteFromLookup(const NotesDictionary* notes, bool overloaded) override {
    SetMethodNoteFromLookup(notes, QStringLiteral("M:"), overloaded);
  }
};
