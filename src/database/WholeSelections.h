#pragma once

#include "model/records/DocSetStatusUpdate.h"

#include <QSet>
#include <QtGlobal>
#include <map>

class SQLiteDatabase;

// New items of a rescanned source reaching the documentation sets that took
// everything of what they hold. Which sets those are is read from the stored
// selection before the changes are applied:
// - a set took every member of an element when it takes the element and
//   every member the element has (an element without members counts);
// - a set took every element of a source when the source has at least one
//   element and the set takes every one of them, each with every member.
// Menus and notes never enter a selection and count for neither rule.
// After the changes are applied, a set of the first kind takes the new
// members of those elements, and a set of the second kind every new element
// with its members and every new member. New items are the element and
// member rows the application added, found by their ids, which only grow.
// A set that took none of the new items keeps its selection as it was.
namespace WholeSelections {

// What the stored selections of one source's sets took whole, and where the
// source's item ids ended, before a change is applied.
struct Before {
  qint64 lastElementID = 0;
  qint64 lastMemberID = 0;
  struct Set {
    bool wholeSource = false;
    QSet<qint64> wholeElements;
  };
  std::map<qint64, Set> sets;  // by documentation-set id
};

// What each set took of the new items, and how many it left out.
struct Reach {
  qint64 taken = 0;
  qint64 leftOut = 0;
};
using Reaches = std::map<qint64, Reach>;

// False when a query fails; `before` is then incomplete.
bool Read(SQLiteDatabase& db, qint64 sourceID, Before& before);

// Adds the new items to the sets that took the whole of what they belong
// to. Runs inside the caller's transaction; false when a statement fails.
bool Extend(SQLiteDatabase& db, qint64 sourceID, const Before& before, Reaches& reaches);

// A set that took new items needs a rebuild; one that took them all is not
// marked as having unreviewed items for them. The other entries stay as the
// change list's rule made them. False when the stored flag cannot be read.
bool AdjustStatusUpdates(SQLiteDatabase& db, const Reaches& reaches, DocSetStatusUpdates& updates);

}  // namespace WholeSelections
