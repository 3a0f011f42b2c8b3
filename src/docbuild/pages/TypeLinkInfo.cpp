/*
 * Joins a page's file name and optional anchor into a link, empty without a file name.
 */
#include "docbuild/pages/TypeLinkInfo.h"

void TypeLinkInfo::AddAnchor(const QString& anchorName) {
  // The first non-empty anchor stays.
  if (pAnchorName.isEmpty()) pAnchorName = anchorName;
}

QString TypeLinkInfo::GetLink() const {
  if (pFullFileName.isEmpty()) return QString();
  if (pAnchorName.isEmpty()) return pFullFileName;
  return pFullFileName + u'#' + pAnchorName;
}
