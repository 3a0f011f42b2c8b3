#pragma once

#include "selection/zobElementSet.h"

#include <QList>
#include <QString>
#include <QtGlobal>

class rbCore;
class zobSourceDocOutput;

// Every element and member of a source that its pages document, A to Z,
// each with its kind in words and its owner (a member's element, an
// element's module), grouped by the first letter of its name. Members of
// one name documented at one place (overloads on one page) are one entry.
// An item no page documents (nor, for a member, its element's page) is left
// out.
namespace MemberIndex {

// The entries of a set above this are shown one letter per page.
inline constexpr qsizetype kEntriesOnOnePage = 2000;
// The group of names that start with no letter from A to Z.
inline const QString kOtherGroup = QStringLiteral("#");

struct Entry {
  const rbCore* item = nullptr;
  QString name;
  QString kind;
  QString owner;
  QString link;       // ready for an href, relative to the source's folder
  QString ownerLink;  // "" when the owner has no page
  QString sortKey;
};

struct Group {
  QString letter;  // "A" to "Z", or kOtherGroup
  QList<Entry> entries;
};

// The group a name belongs to.
QString LetterOf(const QString& name);
// The letters of the items the index may list, in index order, before the
// pages are rendered (so no entry is known yet): the letters of every
// element's and member's name.
QStringList Letters(const ElementVector& elements, qsizetype* itemCount);
// The index from the links the rendered pages recorded, worked out on up to
// `wantedThreads` threads (the output and the elements are only read).
QList<Group> Build(const ElementVector& elements, const zobSourceDocOutput& output, int wantedThreads = 1);

}  // namespace MemberIndex
