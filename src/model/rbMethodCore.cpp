#include "model/rbMethodCore.h"

#include "model/InfoKeys.h"
#include "model/OverloadIdentity.h"
#include "model/rbNote.h"
#include "platform/RuntimeException.h"
#include "platform/TextCase.h"

// The row operations are in rbMethodCore_Rows.cpp.

QString rbMethodCore::BuildSignature() const {
  return pName + u'(' + GetParameterTypeList() + u')';
}

bool rbMethodCore::HasNote() const { return !pSharedNote.isEmpty() || rbSubElement::HasNote(); }

QString rbMethodCore::GetInfo(const QString& key) const {
  if (IsInfoKey(key, u"MMD_SHARED_NOTE_PART"))
    return pSharedNote.isEmpty() ? QString() : MarkdownValue(pSharedNote);
  return rbSubElement::GetInfo(key);
}

void rbMethodCore::SetMethodNoteFromLookup(const NotesDictionary* notes, const QString& prefix, bool overloaded) {
  if (notes == nullptr) return;
  try {
    const std::shared_ptr<rbNote>* found = notes->find(prefix + pName);
    if (found == nullptr) {
      pNote.clear();
      return;
    }
    const rbNote& note = NoteOf(*found);
    if (!overloaded) {
      pNote = note.GetValue();
      return;
    }
    pSharedNote = note.GetSharedPart();
    // A twin of the same parameter types (a Function beside a Sub, a
    // ParamArray method beside its array twin) may have a part of its own
    // under its overload text; else it takes the part of its types.
    const QString types = GetParameterTypeList();
    const QString overload = OverloadIdentity::OverloadText(GetTypeID(), pParameters, types, pValueType);
    std::shared_ptr<rbNote> part = note.GetPartFromMarker(overload);
    if (!part && overload != u'(' + types + u')') part = note.GetPartFromParamTypeList(types);
    pNote = part ? part->GetValue() : QString();
  } catch (const RuntimeException&) {
    // A broken entry ends the lookup where it occurred.
  }
}
