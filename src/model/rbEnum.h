/*
 * An enum member, built from a componented member and a per-type item, whose note is looked up by
 * the prefix "EN:" whether overloaded or not.
 */
#pragma once

#include "model/ItemTypeCodes.h"
#include "model/zoItemForType.h"
#include "model/zobComponentedSubElement.h"

class rbEnum : public zobComponentedSubElement, public zoItemForType {
 public:
  qint64 GetTypeID() const override { return MemberType::Enum; }
  void SetNoteFromLookup(const NotesDictionary* notes, bool) override {
    SetNoteFromPrefixes(notes, QStringLiteral("EN:"));
  }
  QString GetFullName() const override { return zobComponentedSubElement::GetFullName(); }
};
