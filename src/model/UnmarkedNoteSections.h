#pragma once

#include <QString>
#include <QStringView>

// An element keeps the notes of its item file that carry no documentation
// mark ("About", "License", "Status" ...) in its stored note, after its own
// note: each as a marker line "[ZOB:NOTE:" name "]" followed by the note's
// text. The marker's own kind keeps them apart from the element's own note,
// which alone decides whether the element is documented, while splitting
// the note into sections files each under "SECTION:" + name, as a section of
// the element's own note is filed.
namespace UnmarkedNoteSections {

// The note with one more unmarked note after it. A "]" in the name would
// end the marker early and is left out.
QString Appended(const QString& note, const QString& name, const QString& text);

// The element's own note: the text before the first unmarked-note marker
// line, without the line feed that ends the line before it.
QString OwnPart(const QString& note);

// Whether a section name read from a marker names an unmarked note; if so,
// the key it is filed under ("SECTION:" + the note's name).
bool IsUnmarkedNoteSection(QStringView sectionName, QString* sectionKey);

}  // namespace UnmarkedNoteSections
