/*
 * Carries a documentation set's whole selections over a change to a source, in three steps that
 * depend on their order. Read runs before the change and records which sets took elements, or the
 * source, whole, along with the highest ids then in use. Extend runs after the change, treats
 * higher ids as new rows, inserts selection rows for them and fills the reaches.
 * AdjustStatusUpdates then rewrites the pending status entry of each set found there. Each step
 * gives false as soon as it finds that a query failed, leaving its output partly filled.
 */
#include "database/WholeSelections.h"

#include "model/ItemTypeCodes.h"
#include "platform/KillableThread.h"
#include "platform/sqlite/SQLiteDatabase.h"

#include <optional>

namespace WholeSelections {

namespace {

QString Number(qint64 value) { return QString::number(value); }

// The rows a selection can hold: menus and notes are never listed in one.
const QString kElementKinds = " AND e.type<>" + Number(ElementType::Menu);
// Both filters begin with AND, so they extend a condition that is already there, and the query
// must name the tables e and m.
const QString kMemberKinds = " AND m.type<>" + Number(MemberType::Note);

// The first column of the first row. A query without rows counts as a failure, like an SQL error.
std::optional<qint64> Count(SQLiteDatabase& db, const QString& sql) {
  RowSetRef rows = db.SQLSelect(sql);
  if (!rows || db.Error() || rows->AtEnd()) return std::nullopt;
  return rows->Int64Column(rows->ColumnNames().first());
}

// The ids in the query's first column; nullopt when it fails.
std::optional<QList<qint64>> Ids(SQLiteDatabase& db, const QString& sql) {
  RowSetRef rows = db.SQLSelect(sql);
  if (!rows || db.Error()) return std::nullopt;
  QList<qint64> ids;
  const QString column = rows->ColumnNames().value(0);
  for (; !rows->AtEnd(); rows->MoveNext()) ids << rows->Int64Column(column);
  return ids;
}

// The elements of the source the set takes with every member they have.
// Counted distinct, so a row stored twice neither hides nor fakes a member.
QString WholeElementsQuery(const QString& source, const QString& set) {
  // The note filter sits in the join condition, not in WHERE, so an element with no members, or
  // only notes, still yields a row and passes as 0=0. With three members of which the set holds
  // two, 3=2 drops the element.
  return "SELECT e.id FROM elements e JOIN docSetElements t ON t.docSetID=" + set + " AND t.sourceID=" + source +
         " AND t.elementID=e.id LEFT JOIN subelements m ON m.sourceID=" + source + " AND m.elementID=e.id" +
         kMemberKinds + " LEFT JOIN docSetSubElements u ON u.docSetID=" + set + " AND u.sourceID=" + source +
         " AND u.elementID=e.id AND u.subElementID=m.id WHERE e.sourceID=" + source + kElementKinds +
         " GROUP BY e.id HAVING count(DISTINCT m.id)=count(DISTINCT u.subElementID)";
}

// The rows changes() reports for the last statement.
std::optional<qint64> Inserted(SQLiteDatabase& db, const QString& insert) {
  // changes() must be read before another statement writes on this connection, or it would report
  // that one's rows.
  if (!db.SQLExecute(insert)) return std::nullopt;
  return Count(db, QStringLiteral("SELECT changes() AS n"));
}

}  // namespace

bool Read(SQLiteDatabase& db, qint64 sourceID, Before& before) {
  const QString source = Number(sourceID);
  // The highest ids are taken over the whole table, not just this source; ifnull makes an empty
  // table give 0, so every later row counts as new.
  const auto lastElement = Count(db, QStringLiteral("SELECT ifnull(max(id), 0) AS n FROM elements"));
  const auto lastMember = Count(db, QStringLiteral("SELECT ifnull(max(id), 0) AS n FROM subelements"));
  const auto elements = Count(db, "SELECT count(*) AS n FROM elements e WHERE e.sourceID=" + source + kElementKinds);
  const auto sets = Ids(db, "SELECT DISTINCT docSetID FROM docSetSources WHERE sourceID=" + source);
  if (!lastElement || !lastMember || !elements || !sets) return false;
  before.lastElementID = *lastElement;
  before.lastMemberID = *lastMember;
  for (const qint64 setID : *sets) {
    const auto whole = Ids(db, WholeElementsQuery(source, Number(setID)));
    if (!whole) return false;
    Before::Set& set = before.sets[setID];
    set.wholeElements = QSet<qint64>(whole->begin(), whole->end());
    // Without the test for more than 0, a source with no elements would pass as whole, 0 being
    // equal to 0.
    set.wholeSource = *elements > 0 && set.wholeElements.size() == *elements;
    yieldPoint();
  }
  return true;
}

bool Extend(SQLiteDatabase& db, qint64 sourceID, const Before& before, Reaches& reaches) {
  // No set uses the source, as in its first store: the counts below would
  // read every member row for nothing.
  if (before.sets.empty()) return true;
  const QString source = Number(sourceID);
  const QString last = Number(before.lastElementID);
  const QString newElements = "FROM elements e WHERE e.sourceID=" + source + " AND e.id>" + last + kElementKinds;
  const QString oldElementIDs =
      "SELECT e.id FROM elements e WHERE e.sourceID=" + source + " AND e.id<=" + last + kElementKinds;
  const QString newMembers = "FROM subelements m WHERE m.sourceID=" + source + " AND m.id>" +
                             Number(before.lastMemberID) + kMemberKinds;
  // The new items are the new elements and the new members of the elements
  // there were; a new element's members come and go with it.
  const auto addedElements = Count(db, "SELECT count(*) AS n " + newElements);
  const auto addedMembers = Count(db, "SELECT count(*) AS n " + newMembers + " AND m.elementID IN (" + oldElementIDs + ")");
  // New elements turn up here too, but their ids are in no wholeElements, so the loop below passes
  // over them.
  const auto grownElements = Ids(db, "SELECT DISTINCT m.elementID " + newMembers);
  if (!addedElements || !addedMembers || !grownElements) return false;
  // Two new elements with six members between them, plus three new members of older elements, make
  // 2 + 3 = 5.
  const qint64 added = *addedElements + *addedMembers;
  if (added == 0) return true;

  for (const auto& [setID, set] : before.sets) {
    const QString docSet = Number(setID);
    const QString memberInsert =
        "INSERT INTO docSetSubElements (docSetID, sourceID, elementID, subElementID, type) SELECT " + docSet + ", " +
        source + ", m.elementID, m.id, m.type " + newMembers;
    qint64 taken = 0;
    if (set.wholeSource) {
      const auto elementRows = Inserted(db, "INSERT INTO docSetElements (docSetID, sourceID, elementID, type) SELECT " +
                                                docSet + ", " + source + ", e.id, e.type " + newElements +
                                                " ORDER BY e.id");
      const auto memberRows = Inserted(db, memberInsert + " AND m.elementID IN (" + oldElementIDs + ") ORDER BY m.id");
      // These rows are checked for failure but left out of `taken`, since `added` does not count
      // them either; otherwise leftOut would fall below 0.
      const auto newElementsMembers = Inserted(
          db, memberInsert + " AND m.elementID IN (SELECT e.id " + newElements + ") ORDER BY m.id");
      if (!elementRows || !memberRows || !newElementsMembers) return false;
      taken = *elementRows + *memberRows;
    } else {
      for (const qint64 elementID : *grownElements) {
        if (!set.wholeElements.contains(elementID)) continue;
        const auto rows = Inserted(db, memberInsert + " AND m.elementID=" + Number(elementID) + " ORDER BY m.id");
        if (!rows) return false;
        taken += *rows;
        yieldPoint();
      }
    }
    // A set that took two of five new items gets {2, 3}. One that took none gets no entry, so
    // AdjustStatusUpdates leaves its status alone.
    if (taken > 0) reaches[setID] = Reach{taken, added - taken};
    yieldPoint();
  }
  return true;
}

bool AdjustStatusUpdates(SQLiteDatabase& db, const Reaches& reaches, DocSetStatusUpdates& updates) {
  for (const auto& [setID, reach] : reaches) {
    const auto stored = Count(db, "SELECT needsExport AS n FROM docSets WHERE id=" + Number(setID));
    if (!stored) return false;
    const auto found = updates.find(setID);
    const bool unreviewed = found != updates.end() && found->second.HasUnacknowledgedDocSetSourceChanges();
    const bool rebuild = found != updates.end() && found->second.NeedsExport();
    DocSetStatusUpdate adjusted(setID);
    // A rebuild is asked for when the stored flag is still 0 or the pending entry already asked; a
    // flag already set is not written again.
    if (rebuild || *stored == 0) adjusted.SetNeedsExport();
    if (unreviewed && reach.leftOut > 0) adjusted.SetHasUnacknowledgedDocSetSourceChanges();
    if (adjusted.NeedsExport() || adjusted.HasUnacknowledgedDocSetSourceChanges()) {
      updates.insert_or_assign(setID, adjusted);
    } else {
      // Reached when the stored flag is already set, no rebuild was pending and no unreviewed mark
      // remains: nothing is left to write.
      updates.erase(setID);
    }
  }
  return true;
}

}  // namespace WholeSelections
