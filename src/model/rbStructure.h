/*
 * A member kind with components that takes its note from "S:" plus its name.
 */
#pragma once

#include "model/ItemTypeCodes.h"
#include "model/zoItemForType.h"
#include "model/zobComponentedSubElement.h"

class rbStructure : public zobComponentedSubElement, public zoItemForType {
 public:
  qint64 GetTypeID() const override { return MemberType::Structure; }
  void SetNoteFromLookup(const NotesDictionary* notes, bool) override {
    SetNoteFromPrefixes(notes, QStringLiteral("S:"));
  }
  /* Qualified, because a plain GetFullName() here would call this override without end. */
  QString GetFullName() const override { return zobComponentedSubElement::GetFullName(); }
};
