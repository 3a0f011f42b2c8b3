#pragma once

#include <QString>
#include <QStringView>

// The notes text the IDE keeps inside a property's block documents the
// property in two ways: its documentation comment lines are comments, as in
// any member's code, and its other lines are the property's own note. That
// note is stored in the member's note after the note the element's notes
// give it, behind the marker line "[ZOB:DECLARED:NOTE]" (a property without
// such lines stores its note unchanged). Splitting the note into sections
// joins the marked text to the main section after an empty line, so pages
// show one note, while the marker still tells that the note says more than
// the comments.
namespace PropertyNotes {

// The lines of a notes text that are not documentation comments, tabs
// removed as in notes, marker lines cut down to their markers, runs of
// blank lines kept as one empty line, and no blank line at either end.
QString OwnLines(const QString& notesText);

// The stored note: the note alone when ownLines is empty, else the note
// (when there is one), the marker line and ownLines.
QString Combined(const QString& note, const QString& ownLines);

// Whether a section name read from a marker is that of the own note.
bool IsOwnNoteSection(QStringView sectionName);

// The main section with the own note after it, an empty line between.
QString JoinedToMain(const QString& main, const QString& ownNote);

// Whether a stored note holds a property's own note.
bool HasOwnNote(const QString& note);

}  // namespace PropertyNotes
