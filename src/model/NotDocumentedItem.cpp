/*
 * Takes an item's name and stored contents apart, and words its description for display.
 */
#include "model/NotDocumentedItem.h"

QString NotDocumentedItem::ShortName() const { return pName.section(u'.', -1); }

NotDocumentedItem NotDocumentedItem::FromRow(const QString& name, const QString& contents) {
  // The first ";" separates: "Class;file missing" gives kind "Class" and reason "file missing".
  const qsizetype separator = contents.indexOf(u';');
  if (separator < 0) return NotDocumentedItem(name, QString(), contents);
  return NotDocumentedItem(name, contents.left(separator), contents.mid(separator + 1));
}

QString NotDocumentedItem::Description() const {
  return pKind.isEmpty() ? pReason : pKind + QStringLiteral(", ") + pReason;
}
