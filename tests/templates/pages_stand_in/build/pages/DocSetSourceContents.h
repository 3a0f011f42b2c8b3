#pragma once

#include "platform/CIDictionary.h"
#include "selection/zobElementSet.h"

#include <QString>

// Stand-in for the source contents of the page output library, with only
// what the template engine calls, until that library is in the tree. Tests
// fill it directly.
class DocSetSourceContents : public zobElementSet {
 public:
  QString GetInfoField(const QString& name) const { return pInfoFields.value(name); }
  QString GetInfoNote(const QString& name) const { return pInfoNotes.value(name); }
  bool HasInfoField(const QString& name) const { return pInfoFields.hasKey(name); }
  bool HasInfoNote(const QString& name) const { return pInfoNotes.hasKey(name); }

  CIDictionary<QString> pInfoFields;
  CIDictionary<QString> pInfoNotes;
};
