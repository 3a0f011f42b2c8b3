/*
 * Gives a member the delegate type code and the "D:" note prefix, and settles that its full name
 * comes from rbSubElement.
 */
#pragma once

#include "model/ItemTypeCodes.h"
#include "model/rbSubElement.h"
#include "model/zoItemForType.h"

class rbDelegate : public rbSubElement, public zoItemForType {
 public:
  qint64 GetTypeID() const override { return MemberType::Delegate; }
  void SetNoteFromLookup(const NotesDictionary* notes, bool) override {
    SetNoteFromPrefixes(notes, QStringLiteral("D:"));
  }
  QString GetFullName() const override { return rbSubElement::GetFullName(); }
};
