#include "model/AttributeMarker.h"

namespace AttributeMarker {

namespace {

const QString kMarker = QStringLiteral("[ZOB:ATTRIBUTES]");

qsizetype lastLineStart(const QString& text) { return text.lastIndexOf(u'\n') + 1; }

bool endsWithMarkerLine(const QString& text) {
  return QStringView(text).mid(lastLineStart(text)).startsWith(kMarker);
}

}  // namespace

QString Stored(const QString& note, const QString& attributes) {
  if (attributes.isEmpty() && !endsWithMarkerLine(note)) return note;
  return (note.isEmpty() ? QString() : note + u'\n') + kMarker + attributes;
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
