/*
 * Writes, cuts off and recognises the marker lines behind which an element's unmarked notes are
 * stored. Appended and OwnPart share kMarkerStart, so its text must stay the same for both.
 */
#include "model/UnmarkedNoteSections.h"

namespace UnmarkedNoteSections {

namespace {

const QString kMarkerStart = QStringLiteral("[ZOB:NOTE:");
const QString kKind = QStringLiteral("NOTE:");

}  // namespace

QString Appended(const QString& note, const QString& name, const QString& text) {
  const QString marker = kMarkerStart + QString(name).remove(u']') + u']';
  return (note.isEmpty() ? QString() : note + u'\n') + marker + u'\n' + text;
}

QString OwnPart(const QString& note) {
  for (qsizetype at = note.indexOf(kMarkerStart, 0, Qt::CaseInsensitive); at >= 0;
       at = note.indexOf(kMarkerStart, at + 1, Qt::CaseInsensitive)) {
    if (at == 0) return QString();
    // A marker counts only at the start of a line; one inside a line is passed over.
    if (note[at - 1] == u'\n') return note.left(at - 1);
  }
  return note;
}

// Writes sectionKey only when the answer is true: "NOTE:License" gives "SECTION:License".
bool IsUnmarkedNoteSection(QStringView sectionName, QString* sectionKey) {
  if (!sectionName.startsWith(kKind, Qt::CaseInsensitive)) return false;
  *sectionKey = QStringLiteral("SECTION:") + sectionName.mid(kKind.size()).toString();
  return true;
}

}  // namespace UnmarkedNoteSections
