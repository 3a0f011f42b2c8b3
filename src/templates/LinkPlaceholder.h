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

// Put before the number of a member reference of the source's output
// (zobSourceDocOutput::AddMemberReference), the placeholder names the page
// of that member: a table at the top of an element's page, and the lists of
// inherited members, name pages written further on.
inline const QString kMemberPage = QStringLiteral("MEMBER:");
// The placeholder of member reference number n.
// A member table makes one per row: made in one text of its final size.
inline QString ForMemberReference(qint64 number) {
  const QString digits = QString::number(number);
  QString text;
  text.reserve(kStart.size() + kMemberPage.size() + digits.size() + kEnd.size());
  text.append(kStart).append(kMemberPage).append(digits).append(kEnd);
  return text;
}

// The template text with every kStart written in another case (as
// "[[zob:LinkTarget:") put into kStart's case, so that a placeholder a
// template writes resolves whatever its case, while text that reaches a
// page from elsewhere is left as it is. One directly followed by kEnd has
// no name and stays as written.
QString WithOpeningsInUpperCase(const QString& templateText);

}  // namespace LinkPlaceholder
