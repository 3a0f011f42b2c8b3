#pragma once

#include <QString>

// An item's attributes (the text inside its attribute clause, as in
// «Hidden, Deprecated = "ScrollTo"») are stored in its `note` column, after
// whatever note text the item has: a last line of its own made of the marker
// "[ZOB:ATTRIBUTES]" and the clause's text, as in
//
//   The pen width in points.⏎[ZOB:ATTRIBUTES]Hidden, Deprecated = "ScrollTo"
//
// or "[ZOB:ATTRIBUTES]Hidden" alone for an item without a note. An item
// without attributes stores its note unchanged, unless the note's own last
// line begins with the marker: then an empty marker line follows it, so the
// note reads back whole. Rows are split when they are loaded, so the note
// sections, the note keys and whether an item is documented never see the
// marker, while comparing a scanned item with its row compares both.
namespace AttributeMarker {

// The text stored in the `note` column for the note and the attributes.
QString Stored(const QString& note, const QString& attributes);

// Whether `stored` is Stored(note, attributes), told without making that
// text: a rescan asks it of every member, and nearly every answer is yes.
bool IsStored(const QString& stored, const QString& note, const QString& attributes);

// The note and the attributes of a stored `note` text.
void Split(const QString& stored, QString* note, QString* attributes);

}  // namespace AttributeMarker
