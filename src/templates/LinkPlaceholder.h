#pragma once

#include <QString>

// The text a page holds for a type whose page is not known while it renders:
// kStart, the type name, kEnd. The build replaces each one by a link once
// every page is rendered; it looks for kStart exactly as written here.
namespace LinkPlaceholder {

inline const QString kStart = QStringLiteral("[[ZOB:LINKTARGET:");
inline const QString kEnd = QStringLiteral("]]");
// Put before an element's full name, the placeholder names the element's own
// page rather than a type: modules, which are no types, have pages too. A
// type name never holds the colon.
inline const QString kElementPage = QStringLiteral("PAGE:");

// The placeholder of the page of the element of that full name.
inline QString ForElementPage(const QString& fullName) { return kStart + kElementPage + fullName + kEnd; }

// Put before a member's full name, the placeholder names the member's page,
// or its element's page when the member has none of its own.
inline const QString kMemberPage = QStringLiteral("MEMBER:");

// The placeholder of the page of the member of that full name.
inline QString ForMemberPage(const QString& fullName) { return kStart + kMemberPage + fullName + kEnd; }

// The template text with every kStart written in another case (as
// "[[zob:LinkTarget:") put into kStart's case, so that a placeholder a
// template writes resolves whatever its case, while text that reaches a
// page from elsewhere is left as it is. One directly followed by kEnd has
// no name and stays as written.
QString WithOpeningsInUpperCase(const QString& templateText);

}  // namespace LinkPlaceholder
