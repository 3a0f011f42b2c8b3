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

// Put before a member's page key, the placeholder names the page written
// for the member: a table at the top of an element's page names the pages
// of members whose pages are written further down.
inline const QString kMemberPage = QStringLiteral("MEMBER:");
// The key a member's page is filed under: its member type code and full
// name, so that members of two kinds sharing a name keep their own pages.
inline QString MemberPageKey(qint64 memberTypeCode, const QString& fullName) {
  return QString::number(memberTypeCode) + u':' + fullName;
}
// The placeholder of the page of that member.
inline QString ForMemberPage(qint64 memberTypeCode, const QString& fullName) {
  return kStart + kMemberPage + MemberPageKey(memberTypeCode, fullName) + kEnd;
}
// Put before a member's full name, the placeholder names the member's page,
// or its element's page when the member has none of its own (the links of
// inherited members, whose pages another element's loops wrote).
inline const QString kNamedMemberPage = QStringLiteral("MEMBER_NAMED:");
// The placeholder of the page of the member of that full name.
inline QString ForNamedMemberPage(const QString& fullName) { return kStart + kNamedMemberPage + fullName + kEnd; }

// The template text with every kStart written in another case (as
// "[[zob:LinkTarget:") put into kStart's case, so that a placeholder a
// template writes resolves whatever its case, while text that reaches a
// page from elsewhere is left as it is. One directly followed by kEnd has
// no name and stays as written.
QString WithOpeningsInUpperCase(const QString& templateText);

}  // namespace LinkPlaceholder
