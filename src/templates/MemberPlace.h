#pragma once

#include <QString>

class rbSubElement;
class zobSourceDocOutput;

// Where a member is documented, for the lists that name each place once
// (the search index, the index of members): its own page, else its
// element's. Overloads without a page of their own share their element's
// link and are told apart by name; those with one, by that link.
struct MemberPlace {
  QString link;  // empty when the member is documented nowhere
  QString key;   // the same for members documented at one place

  static MemberPlace Of(const zobSourceDocOutput& output, const rbSubElement& member, const QString& elementLink);
};
