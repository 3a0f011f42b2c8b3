/*
 * Takes a window's superclass and interfaces from its opening line and cuts out the code section
 * that holds its members.
 */
#include "elements/rbWindowCore.h"

#include "platform/TextCase.h"

namespace {
const QString kCodeStart = QStringLiteral("#tag WindowCode");
const QString kCodeEnd = QStringLiteral("#tag EndWindowCode");
const QString kImplements = QStringLiteral("Implements ");
}  // namespace

void rbWindowCore::ProcessElementType(const QString& typeWord) { pSuperclass = typeWord; }

void rbWindowCore::ProcessElementExtra(const QString& restOfHeader) {
  // The trailing blank in kImplements is part of the match; "Implements A, B" is stored as "A,B".
  if (textStartsWith(restOfHeader, kImplements))
    pInterfaces = restOfHeader.mid(kImplements.size()).trimmed().remove(u' ');
}

// The layout lines after the "Begin" line are not header lines.
void rbWindowCore::ProcessElementInfoLine(const QString&) {}

QString rbWindowCore::TrimUsableVCPContents(const QString& itemFileText) {
  const qsizetype start = textFind(itemFileText, kCodeStart);
  if (start < 0) return QString();
  // Searching from start ignores an end marker that stands earlier; if either marker is missing,
  // the result is empty.
  const qsizetype end = textFind(itemFileText, kCodeEnd, start);
  if (end < 0) return QString();
  const qsizetype from = start + kCodeStart.size();
  return itemFileText.mid(from, end - from);
}
