/*
 * Packs a note and its attributes into one text and takes them apart again. Stored, IsStored and
 * Split share one test of the last line, so a change to the format has to reach all three.
 * Attributes must hold no line feed, or Split would look at the wrong line.
 */
#include "model/AttributeMarker.h"

namespace AttributeMarker {

namespace {

const QString kMarker = QStringLiteral("[ZOB:ATTRIBUTES]");

// Without a line feed lastIndexOf gives -1, so the line starts at 0.
qsizetype lastLineStart(const QString& text) { return text.lastIndexOf(u'\n') + 1; }

bool endsWithMarkerLine(const QString& text) {
  return QStringView(text).mid(lastLineStart(text)).startsWith(kMarker);
}

}  // namespace

QString Stored(const QString& note, const QString& attributes) {
  if (attributes.isEmpty() && !endsWithMarkerLine(note)) return note;
  return (note.isEmpty() ? QString() : note + u'\n') + kMarker + attributes;
}

bool IsStored(const QString& stored, const QString& note, const QString& attributes) {
  if (attributes.isEmpty() && !endsWithMarkerLine(note)) return stored == note;
  // The note and its line feed, the marker, the attributes.
  const qsizetype noteSize = note.isEmpty() ? 0 : note.size() + 1;
  // Equal sizes keep the slices below in range: "ab" with "Hidden" needs 3 + 16 + 6 = 25.
  if (stored.size() != noteSize + kMarker.size() + attributes.size()) return false;
  const QStringView text(stored);
  if (noteSize > 0 && (text.first(note.size()) != note || text[note.size()] != u'\n')) return false;
  return text.sliced(noteSize, kMarker.size()) == kMarker && text.sliced(noteSize + kMarker.size()) == attributes;
}

void Split(const QString& stored, QString* note, QString* attributes) {
  if (!endsWithMarkerLine(stored)) {
    *note = stored;
    attributes->clear();
    return;
  }
  const qsizetype start = lastLineStart(stored);
  *attributes = stored.mid(start + kMarker.size());
  *note = start == 0 ? QString() : stored.left(start - 1);
}

}  // namespace AttributeMarker
