// Loading an element set from the database in a contents mode.
//
// The elements come from one query in full-name order; the members of all
// of them from one more query (in row-id order), grouped by element, and the
// constant instances of the source from a third. Each element is then built
// from its own member rows, so the load costs three queries however large
// the source is, and gives the elements and members that one member query
// per element would.

#include "selection/zobElementSet.h"

#include "database/DB_Routines.h"
#include "database/RowsByElement.h"
#include "platform/sqlite/SQLiteDatabase.h"
#include "model/ConstantInstanceCache.h"
#include "platform/KillableThread.h"
#include "platform/SharedExceptions.h"
#include "platform/kova_Progress.h"

#include <optional>
#include <vector>

namespace {

const QString kElementSelect = QStringLiteral(
    "SELECT DISTINCT elements.*, CASE elements.namespace WHEN '' then elements.name ELSE elements.namespace || '.' || "
    "elements.name END AS elementFullName FROM elements ");

const QString kMemberSelect = QStringLiteral(
    "SELECT subElements.*, elements.name as parentName, elements.namespace as parentNamespace FROM subElements ");

// The member query tail of one element, or of every element of the source
// when no element id is given: the same joins and conditions but the one on
// the element.
QString memberTail(qint64 sourceID, std::optional<qint64> elementID, qint64 docSetID,
                   zobElementSet::eContentsMode mode) {
  const QString source = QString::number(sourceID);
  const QString docSet = QString::number(docSetID);
  const QString element = elementID ? "  AND subelements.elementID=" + QString::number(*elementID) : QString();
  QString tail = QStringLiteral(" LEFT JOIN elements ON subElements.elementID = elements.id ");
  if (docSetID == 0 || mode == zobElementSet::AllOfSource) {
    tail += " WHERE subelements.sourceID=" + source + element;
  } else if (mode == zobElementSet::InDocSet) {
    tail += " LEFT JOIN docSetSubElements ON subelements.id = docSetSubElements.subElementID AND "
            "subelements.elementID = docSetSubElements.elementID AND subelements.sourceID = "
            "docSetSubElements.sourceID WHERE subelements.sourceID=" +
            source + element + " AND docSetID=" + docSet + " ";
  } else {
    tail += " LEFT JOIN docSetSubElements ON docSetID=" + docSet +
            " AND subelements.id = docSetSubElements.subElementID AND subelements.elementID = "
            "docSetSubElements.elementID AND subelements.sourceID = docSetSubElements.sourceID WHERE "
            "subelements.sourceID=" +
            source + element + " AND docSetID IS NULL ";
  }
  return tail;
}

// The query failed: its cause goes with the error.
[[noreturn]] void failed(SQLiteDatabase& db) { throw DatabaseOperationFailedException(db.ErrorMessage()); }

// Hides the shared bar however the load ends.
struct HideBarAtEnd {
  ~HideBarAtEnd() { kova_Progress::HideBar(); }
};

}  // namespace

QString zobElementSet::GetElementsSQLEnd(qint64 sourceID, qint64 docSetID, eContentsMode mode) const {
  const QString source = QString::number(sourceID);
  const QString docSet = QString::number(docSetID);
  QString tail;
  if (docSetID == 0 || mode == AllOfSource) {
    tail = " WHERE elements.sourceID=" + source;
  } else if (mode == InDocSet) {
    tail = " LEFT JOIN docSetElements ON elements.id = docSetElements.elementID AND elements.sourceID = "
           "docSetElements.sourceID WHERE elements.sourceID=" +
           source + " AND docSetID=" + docSet;
  } else {
    tail = " LEFT JOIN subElements ON elements.id = subElements.elementID AND elements.sourceID = "
           "subElements.sourceID LEFT JOIN docSetElements ON docSetElements.docSetID=" +
           docSet +
           " AND elements.id = docSetElements.elementID AND elements.sourceID = docSetElements.sourceID LEFT JOIN "
           "docSetSubElements ON docSetSubElements.docSetID=docSetElements.docSetID AND subElements.id = "
           "docSetSubElements.subElementID AND subElements.elementID = docSetSubElements.elementID AND "
           "subElements.sourceID = docSetSubElements.sourceID WHERE elements.sourceID=" +
           source + " AND (docSetElements.docSetID IS NULL OR (docSetElements.docSetID=" + docSet +
           " AND docSetSubElements.id IS NULL AND subelements.id IS NOT NULL))";
  }
  // Elements of one full name come in row order, so a load is repeatable.
  return tail + " ORDER BY elementFullName collate nocase ASC, elements.id ASC";
}

QString zobElementSet::GetSubElementsSQLEnd(qint64 sourceID, qint64 elementID, qint64 docSetID,
                                            eContentsMode mode) const {
  return memberTail(sourceID, elementID, docSetID, mode);
}

void zobElementSet::LoadFromDB(SQLiteDatabase* db, qint64 sourceID, qint64 docSetID, eContentsMode mode,
                               bool sorted) {
  if (db == nullptr) throw BadParametersException();
  kova_Progress::ShowBar(0, 0);
  HideBarAtEnd hideBar;
  pInfoModuleDocs = DB_Routines::LoadInfoModuleDocs(db, sourceID);

  RowSetRef elementRows = db->SQLSelect(kElementSelect + GetElementsSQLEnd(sourceID, docSetID, mode));
  if (!elementRows || db->Error()) failed(*db);
  kova_Progress::SetValues(0, elementRows->RowCount() - 1);
  if (elementRows->AtEnd()) return;

  // Sorted here rather than by SQLite: read through the source's index, the
  // rows would otherwise all pass through its sorter first.
  RowSetRef memberRows = db->SQLSelect(kMemberSelect + memberTail(sourceID, std::nullopt, docSetID, mode));
  if (!memberRows || db->Error()) failed(*db);
  memberRows->SortByInt64Column(QStringLiteral("id"));
  RowsByElement members(memberRows);
  for (qsizetype row = 0; row < memberRows->RowCount(); ++row) {
    memberRows->MoveTo(row);
    members.File(memberRows->Int64Column("elementID"), row);
  }

  // Every constant instance of the source, read now so that a failure is
  // seen; the element row constructors take them from here.
  ConstantInstanceCache instances(db, ConstantInstanceCache::Scope::Source);
  instances.Instances(sourceID, 0, 0);
  if (db->Error()) failed(*db);

  qint64 counter = 0;
  for (; !elementRows->AtEnd(); elementRows->MoveNext()) {
    const qint64 typeCode = elementRows->Int64Column("type");
    const std::unique_ptr<RowSet> elementMembers = members.Group(db, elementRows->Int64Column("id"));
    // None for menus and codes outside the kinds: the row is skipped.
    if (ElementRef element = rbElementCore::BuildElement(typeCode, db, elementRows.get(), elementMembers.get()))
      AddElement(element, sorted);
    ++counter;
    if (counter % 10 == 0) kova_Progress::SetValue(counter);
    yieldPoint();
  }
}
