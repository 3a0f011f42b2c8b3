/*
 * Keeps one page and the first non-empty anchor given, and joins them on request.
 */
#include "pages/TypeLinkInfo.h"

#include "pages/OutputNames.h"

void TypeLinkInfo::AddAnchor(const QString& anchorName) {
  if (pAnchorName.isEmpty()) pAnchorName = anchorName;
}

QString TypeLinkInfo::GetLink() const {
  if (pFullFileName.isEmpty()) return QString();
  return PageLink(pFullFileName, pAnchorName);
}
