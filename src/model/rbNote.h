#pragma once

#include "model/ItemTypeCodes.h"
#include "model/rbSubElement.h"

#include <memory>

// The text of one project note, its lines joined by single line feeds, held in
// pValue; its name is the note key. Also serves as an info-module page and as
// the part of a method's note that belongs to one overload.
class rbNote : public rbSubElement {
 public:
  // A note holding the given text and nothing else.
  static std::shared_ptr<rbNote> FromText(const QString& text);

  // From the dictionary the note reader prepared ("Name" holding the note key,
  // "Contents" the note's lines): the member's fields, then the text with
  // every tab removed, each marker line cut down to its marker and the final
  // empty line dropped.
  void ReadDeclaration(qint64 parentTypeCode, const DeclarationDictionary* declaration) override;
  // A note has no access scope.
  void ExtractAccessScope(const DeclarationDictionary*, qint64) override {}

  // "MMD_NOTE" converts the note's own text; every other key goes to the base.
  QString GetInfo(const QString& key) const override;
  qint64 GetTypeID() const override { return MemberType::Note; }
  // A note always counts as documented.
  bool HasDocs() const override { return true; }
  // Notes are what the others look up; a note takes none.
  void SetNoteFromLookup(const NotesDictionary*, bool) override {}

  // The text becomes the old text, a line feed and the given text.
  void AppendContents(const QString& text);

  // The overload part for a parameter type list: the lines after the marker
  // "[ZOB:(" + list + ")]" up to the next overload marker; none when the
  // marker is missing or the part is blank.
  std::shared_ptr<rbNote> GetPartFromParamTypeList(const QString& parameterTypeList) const;
  // The same for the marker "[ZOB:" + name + "]": the part of one of the
  // twins of a parameter type list, under its overload text
  // ("[ZOB:(String) as Variant]", "[ZOB:(ParamArray Color())]").
  std::shared_ptr<rbNote> GetPartFromMarker(const QString& name) const;
  // The text before the first overload marker, or the whole text without one.
  QString GetSharedPart() const;
  // A line holding "[ZOB:" ... "]" reduced to that marker; any other line as is.
  static QString IsolateTag(const QString& line);
};
