#pragma once

#include <QString>

// The text a page holds for a type whose page is not known while it renders:
// kStart, the type name, kEnd. The build replaces each one by a link once
// every page is rendered; it looks for kStart exactly as written here.
namespace LinkPlaceholder {

inline const QString kStart = QStringLiteral("[[ZOB:LINKTARGET:");
inline const QString kEnd = QStringLiteral("]]");

// The template text with every kStart written in another case (as
// "[[zob:LinkTarget:") put into kStart's case, so that a placeholder a
// template writes resolves whatever its case, while text that reaches a
// page from elsewhere is left as it is. One directly followed by kEnd has
// no name and stays as written.
QString WithOpeningsInUpperCase(const QString& templateText);

}  // namespace LinkPlaceholder
