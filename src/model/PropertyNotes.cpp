/*
 * Splits a property's own note from its notes text, stores it behind a marker line and later joins
 * it to the main section. Combined writes the marker built from kName, which HasOwnNote searches
 * for and IsOwnNoteSection recognises by its name part.
 */
#include "model/PropertyNotes.h"

#include "model/rbNote.h"
#include "model/rbSubElement.h"
#include "platform/KillableThread.h"

#include <QStringList>

namespace PropertyNotes {

namespace {

const QString kName = QStringLiteral("DECLARED:NOTE");
const QString kMarker = QStringLiteral("[ZOB:") + kName + u']';

}  // namespace

QString OwnLines(const QString& notesText) {
  QStringList kept;
  bool blankBefore = false;
  for (const QString& written : notesText.split(u'\n')) {
    if (rbSubElement::IsDocumentationCommentLine(written)) continue;
    const QString line = rbNote::IsolateTag(QString(written).remove(u'\t'));
    if (line.trimmed().isEmpty()) {
      // A blank run is only remembered here and written before the next kept line, so "", "a", "",
      // "", "b", "" gives "a", "", "b".
      blankBefore = !kept.isEmpty();
      continue;
    }
    if (blankBefore) kept.append(QString());
    blankBefore = false;
    kept.append(line);
    yieldPoint();
  }
  return kept.join(u'\n');
}

QString Combined(const QString& note, const QString& ownLines) {
  if (ownLines.isEmpty()) return note;
  return (note.isEmpty() ? QString() : note + u'\n') + kMarker + u'\n' + ownLines;
}

bool IsOwnNoteSection(QStringView sectionName) { return sectionName.compare(kName, Qt::CaseInsensitive) == 0; }

QString JoinedToMain(const QString& main, const QString& ownNote) {
  qsizetype end = main.size();
  while (end > 0 && main[end - 1].isSpace()) --end;
  // A main section of white space alone counts as empty.
  if (end == 0) return ownNote;
  return main.left(end) + QStringLiteral("\n\n") + ownNote;
}

bool HasOwnNote(const QString& note) { return note.contains(kMarker, Qt::CaseInsensitive); }

}  // namespace PropertyNotes
