#include "pages/DocSetSourceContents.h"

#include "pages/ElementHierarchy.h"
#include "pages/OutputNames.h"
#include "pages/ProjectOutline.h"
#include "database/DB_Routines.h"
#include "database/NoCaseOrder.h"
#include "database/RowsByElement.h"
#include "elements/ElementKinds.h"
#include "elements/rbElement.h"
#include "elements/rbModule.h"
#include "model/ConstantInstanceCache.h"
#include "model/ItemTypeCodes.h"
#include "model/NotDocumentedRows.h"
#include "model/rbElementCore.h"
#include "platform/KindCast.h"
#include "platform/KillableThread.h"
#include "platform/ParallelTasks.h"
#include "platform/SharedExceptions.h"
#include "platform/TextCase.h"
#include "platform/ThreadBudget.h"
#include "platform/sqlite/RowSet.h"
#include "platform/sqlite/SQLiteDatabase.h"
#include "platform/sqlite/SelectInSlices.h"
#include "projectreader/kova_StringExtensions.h"

#include <algorithm>
#include <climits>
#include <exception>
#include <vector>

namespace {

constexpr qint64 kNoteMemberType = 7;  // info notes are stored as note members

// Making the elements from their rows is spread over up to this many threads.
constexpr int kLoadingThreads = 8;

[[noreturn]] void failed(SQLiteDatabase* db) { throw DatabaseOperationFailedException(db->ErrorMessage()); }

// Folders (7) and menus (5) are not documented as elements.
bool isDocumentedElementType(qint64 typeCode) {
  switch (typeCode) {
    case 1: case 2: case 3: case 4: case 6: case 8: case 9: case 10: return true;
    default: return false;
  }
}

QString joined(const QList<qint64>& ids) {
  QStringList numbers;
  numbers.reserve(ids.size());
  for (const qint64 id : ids) numbers.append(QString::number(id));
  return numbers.join(u',');
}

// The source's rows of the chosen elements, by row id.
RowsByElement LoadElementRows(SQLiteDatabase* db, qint64 sourceID, const QList<qint64>& elementIDs) {
  if (elementIDs.isEmpty()) return RowsByElement();
  RowSetRef rows = db->SQLSelect("SELECT * FROM elements WHERE id IN (" + joined(elementIDs) +
                                 ") AND sourceID=" + QString::number(sourceID));
  if (!rows || db->Error()) failed(db);
  RowsByElement byElement(rows);
  for (qsizetype row = 0; row < rows->RowCount(); ++row) {
    rows->MoveTo(row);
    byElement.File(rows->Int64Column("id"), row);
    yieldPoint();
  }
  return byElement;
}

// The source's rows of the chosen members, filed under each element that
// takes them, each member once. Every element's rows are to come in the
// order of the per-element read: name without regard to case, then row id.
// The read leaves them in the order SQLite finds them, and each element's
// few rows are put in order as the element is made, which spares SQLite
// sorting every row of the source first; `sortGroups` tells so. Only for
// names whose NOCASE order cannot be told from the text read back is the
// read made again, sorted by SQLite.
struct MemberRows {
  RowsByElement byElement;
  bool sortGroups = false;
};

// The select of the set's member rows of the source, with a condition of
// its own added to both its subquery and the rows it reads.
QString MemberRowsSelect(qint64 docSetID, qint64 sourceID, const QString& subElementIDs, const QString& ids) {
  return "SELECT subElements.*, elements.name as parentName, elements.namespace as parentNamespace"
         " FROM subElements LEFT JOIN elements ON subElements.elementID = elements.id WHERE "
         " subElements.id IN (SELECT subElementID FROM docSetSubElements WHERE docSetID=" +
         QString::number(docSetID) + " AND sourceID=" + QString::number(sourceID) + subElementIDs + ") " +
         // The taken ids come from the set's rows, not spelled out one by one;
         // the unary plus keeps SQLite fetching those rows by row id
         // instead of walking the source's members by its index.
         " AND +subElements.sourceID=" + QString::number(sourceID) + ids;
}

RowSetRef SelectMemberRows(SQLiteDatabase* db, qint64 docSetID, qint64 sourceID, bool sortedBySQLite) {
  RowSetRef rows = db->SQLSelect(
      MemberRowsSelect(docSetID, sourceID, {}, {}) +
      // Overloads share a name; the row id keeps their order fixed.
      (sortedBySQLite ? " ORDER BY subelements.name collate nocase ASC, subelements.id ASC" : ""));
  if (!rows || db->Error()) failed(db);
  return rows;
}

// The rows of the unsorted read, in slices read at once when there are many
// (SelectInSlices): each slice takes the rows of a range of the member ids,
// `ids` in order, and asks the set's rows for those ids alone. The first
// and last ranges are open, so every row falls in one slice. In no set order.
RowSetRef SelectMemberRowsInSlices(SQLiteDatabase* db, qint64 docSetID, qint64 sourceID,
                                   const std::vector<qint64>& ids) {
  constexpr qsizetype kMembersPerSlice = 5000;
  const ThreadBudget::Share slices =
      SelectInSlices::SlicesFor(*db, static_cast<qsizetype>(ids.size()), kMembersPerSlice);
  if (slices.Threads() < 2) return SelectMemberRows(db, docSetID, sourceID, false);
  QStringList selects;
  for (const SelectInSlices::Range& range : SelectInSlices::RangesOf(ids, slices.Threads())) {
    selects.append(MemberRowsSelect(docSetID, sourceID,
                                    SelectInSlices::ConditionsOn(QStringLiteral("subElementID"), range),
                                    SelectInSlices::ConditionsOn(QStringLiteral("subElements.id"), range)));
  }
  const SelectInSlices::Read read = SelectInSlices::Run(*db, selects);
  if (!read.rows) throw DatabaseOperationFailedException(read.error);
  return read.rows;
}

// An element's member rows in the order of the per-element read. Every
// name is a text: the rows were only left unsorted when each was.
void sortMemberRows(const RowTable& cells, RowsByElement::Rows& rows, int nameColumn, int idColumn) {
  const auto name = [&](qsizetype row) -> const QString& { return cells.TextOf(cells.At(row, nameColumn)); };
  const auto id = [&](qsizetype row) {
    const RowTable::Cell& cell = cells.At(row, idColumn);
    return cell.kind == RowTable::Kind::Integer ? cell.integer : cells.Value(row, idColumn).toLongLong();
  };
  std::sort(rows.begin(), rows.end(), [&](qsizetype a, qsizetype b) {
    const int order = NoCaseOrder::Compare(name(a), name(b));
    if (order != 0) return order < 0;
    return id(a) < id(b);
  });
}

MemberRows LoadMemberRows(SQLiteDatabase* db, qint64 docSetID, qint64 sourceID,
                          const QHash<qint64, QList<qint64>>& memberIDs) {
  // (member row id, an element that takes it), each pair once, by member.
  std::vector<std::pair<qint64, qint64>> takers;
  for (auto it = memberIDs.cbegin(); it != memberIDs.cend(); ++it) {
    for (const qint64 id : it.value()) takers.emplace_back(id, it.key());
    yieldPoint();
  }
  if (takers.empty()) return MemberRows();
  std::sort(takers.begin(), takers.end());
  takers.erase(std::unique(takers.begin(), takers.end()), takers.end());

  // Files every row under its takers; false as soon as a name is met whose
  // order only SQLite knows, when `checkNames`.
  MemberRows members;
  const auto file = [&](const RowSetRef& rows, bool checkNames) {
    members.byElement = RowsByElement(rows);
    for (qsizetype row = 0; row < rows->RowCount(); ++row) {
      rows->MoveTo(row);
      if (checkNames && !NoCaseOrder::Comparable(rows->Value("name"))) return false;
      const qint64 id = rows->Int64Column("id");
      auto taker = std::lower_bound(takers.cbegin(), takers.cend(), std::pair<qint64, qint64>(id, LLONG_MIN));
      for (; taker != takers.cend() && taker->first == id; ++taker) members.byElement.File(taker->second, row);
      yieldPoint();
    }
    return true;
  };
  std::vector<qint64> ids;
  ids.reserve(takers.size());
  for (const auto& [id, element] : takers)
    if (ids.empty() || ids.back() != id) ids.push_back(id);
  const RowSetRef unsorted = SelectMemberRowsInSlices(db, docSetID, sourceID, ids);
  // Without a name column the sorted read fails, as it should.
  members.sortGroups = unsorted->HasColumn(QStringLiteral("name")) && file(unsorted, true);
  if (!members.sortGroups) file(SelectMemberRows(db, docSetID, sourceID, true), false);
  return members;
}

}  // namespace

DocSetSourceContents::DocSetSourceContents(SQLiteDatabase* db, qint64 docSetID, qint64 sourceID,
                                           const QString& sourceName, const QString& folderName,
                                           const QString& displayName)
    : pDisplayName(displayName), pFolderName(folderName), pSourceName(sourceName) {
  if (db == nullptr || sourceID < 1) return;
  LoadElements(db, docSetID, sourceID);
  LoadInfoNotes(db, sourceID);
  pFolders = std::make_shared<const QList<ProjectFolder>>(LoadProjectFolders(db, sourceID));
  try {
    for (const NotDocumentedItem& item : NotDocumentedRows::Load(db, sourceID)) AddNotDocumented(item);
  } catch (const DatabaseOperationFailedException&) {
    // A list that cannot be read lists nothing, as pages that cannot be read.
  }
}

void DocSetSourceContents::AddNotDocumented(const NotDocumentedItem& item) {
  pNotDocumented.append(item);
  if (!pNotDocumentedByFullName.hasKey(item.Name())) pNotDocumentedByFullName.insert(item.Name(), item.Reason());
  if (!pNotDocumentedByShortName.hasKey(item.ShortName()))
    pNotDocumentedByShortName.insert(item.ShortName(), item.Reason());
}

QString DocSetSourceContents::NotDocumentedSuperclassReason(const rbCore* item) const {
  if (pNotDocumented.isEmpty()) return QString();
  const auto* element = KindCast<rbElement>(item);
  if (!element || !element->CanInherit() || element->GetSuperClass().isEmpty()) return QString();
  if (Hierarchy().Superclass(*element)) return QString();
  return NotDocumentedReasonFor(element->GetSuperClass());
}

QString DocSetSourceContents::NotDocumentedReasonFor(const QString& typeName) const {
  if (pNotDocumented.isEmpty() || typeName.isEmpty()) return QString();
  if (const QString* reason = pNotDocumentedByFullName.find(typeName)) return *reason;
  if (const QString* reason = pNotDocumentedByShortName.find(typeName)) return *reason;
  return QString();
}

QHash<qint64, QList<qint64>> DocSetSourceContents::LoadMemberIDs(SQLiteDatabase* db, qint64 docSetID,
                                                                 qint64 sourceID) {
  // One read for the whole source instead of one per element: the table's
  // only index cannot serve a look-up by element. What matters is which
  // members an element takes, not in what order they were listed.
  RowSetRef rows = db->SQLSelect("SELECT elementID, subElementID FROM docSetSubElements WHERE docSetID=" +
                                 QString::number(docSetID) + " AND sourceID=" + QString::number(sourceID));
  if (!rows || db->Error()) failed(db);
  QHash<qint64, QList<qint64>> idsByElement;
  for (; !rows->AtEnd(); rows->MoveNext()) {
    QList<qint64>& ids = idsByElement[rows->Int64Column("elementID")];
    // An id stored as a number is taken as it is; any other is read as its
    // text, as a member list reads it.
    const QVariant id = rows->Value("subElementID");
    if (id.typeId() == QMetaType::LongLong)
      ids.append(id.toLongLong());
    else
      ids.append(rbElementCore::MemberIDNumbers({rows->TextColumn("subElementID")}));
    yieldPoint();
  }
  return idsByElement;
}

void DocSetSourceContents::LoadElements(SQLiteDatabase* db, qint64 docSetID, qint64 sourceID) {
  RowSetRef rows = db->SQLSelect(
      "SELECT *, CASE elements.namespace WHEN '' then elements.name ELSE elements.namespace || '.' || "
      "elements.name END AS elementFullName FROM docSetElements LEFT JOIN elements ON elementID=elements.ID "
      "WHERE docSetID=" + QString::number(docSetID) + " AND docSetElements.sourceID=" + QString::number(sourceID) +
      " ORDER BY docSetElements.sortOrder, elementFullName collate nocase ASC");
  if (!rows || db->Error()) failed(db);
  const QHash<qint64, QList<qint64>> memberIDs = LoadMemberIDs(db, docSetID, sourceID);

  // The documented elements in set order. "type" is the first column of
  // that name: the docSetElements side.
  QList<std::pair<qint64, qint64>> chosen;  // type code, element row id
  for (; !rows->AtEnd(); rows->MoveNext()) {
    const qint64 typeCode = rows->Int64Column("type");
    if (isDocumentedElementType(typeCode)) chosen.append({typeCode, rows->Int64Column("elementID")});
    yieldPoint();
  }
  QList<qint64> elementIDs;
  elementIDs.reserve(chosen.size());
  for (const auto& entry : chosen) elementIDs.append(entry.second);

  // A fixed number of reads however large the set: the element rows, the
  // member rows, and every constant instance of the source.
  RowsByElement elementRows = LoadElementRows(db, sourceID, elementIDs);
  MemberRows members = LoadMemberRows(db, docSetID, sourceID, memberIDs);
  RowsByElement& memberRows = members.byElement;
  ConstantInstanceCache instances(db, ConstantInstanceCache::Scope::Source);
  instances.Instances(sourceID, 0, 0);
  if (db->Error()) failed(db);

  // Each element is made from rows of its own, so the elements are made on
  // several threads, then join the contents in set order. The first that
  // fails, in that order, fails the load as it would one after another.
  struct Making {
    std::shared_ptr<rbElementCore> element;
    std::unique_ptr<RowSet> elementRow;
    bool hasMembers = false;
    RowsByElement::Rows memberCells;  // positions in the member read's cells
    std::exception_ptr failure;
  };
  std::vector<Making> making(static_cast<size_t>(chosen.size()));
  for (qsizetype i = 0; i < chosen.size(); ++i) {
    const auto& [typeCode, elementID] = chosen[i];
    Making& one = making[static_cast<size_t>(i)];
    one.element = ElementKindOf(typeCode)->make();
    if (!elementRows.Has(elementID)) continue;
    one.elementRow = elementRows.Group(db, elementID);
    one.hasMembers = memberIDs.contains(elementID);
    if (one.hasMembers) one.memberCells = memberRows.RowsOf(elementID);
  }
  const int nameColumn = memberRows.ColumnIndex(QStringLiteral("name"));
  const int idColumn = memberRows.ColumnIndex(QStringLiteral("id"));
  const ThreadBudget::Share threads = ThreadBudget::Machine().Take({chosen.size(), kLoadingThreads});
  RunTasksOnThreads(chosen.size(), threads.Threads(), [&](qsizetype index0) {
    const ConstantInstanceCache::LentToThisThread lent(instances);
    Making& one = making[static_cast<size_t>(index0)];
    try {
      std::unique_ptr<RowSet> memberSet;
      if (one.hasMembers) {
        if (members.sortGroups) sortMemberRows(*memberRows.Cells(), one.memberCells, nameColumn, idColumn);
        memberSet = memberRows.MakeRowSet(db, std::move(one.memberCells));
      }
      one.element->LoadForDocSetFromRows(db, docSetID, one.elementRow.get(), memberSet.get());
    } catch (...) {
      one.failure = std::current_exception();
    }
    one.elementRow.reset();
  });
  for (Making& one : making) {
    if (one.failure) std::rethrow_exception(one.failure);
    // After a kill no further task started: the kill ends the load before
    // an element that was never made joins.
    yieldPoint();
    AddElement(one.element, false);
  }
}

void DocSetSourceContents::LoadInfoNotes(SQLiteDatabase* db, qint64 sourceID) {
  QList<zobInfoModuleDoc> docs;
  try {
    docs = DB_Routines::LoadInfoModuleDocs(db, sourceID);
  } catch (const DatabaseOperationFailedException&) {
    return;  // documents that cannot be read are no documents
  }
  for (const zobInfoModuleDoc& doc : docs) {
    if (doc.Type() != kNoteMemberType) continue;
    try {
      AddInfoNote(doc.Name(), doc.Contents());
    } catch (const RuntimeException&) {
      // One document that does not read leaves the others.
    }
    yieldPoint();
  }
}

void DocSetSourceContents::AddInfoNote(const QString& name, const QString& contents) {
  if (textEquals(name, u"zob_Fields")) SetupInfoFields(contents);
  if (!pInfoNotes.hasKey(name)) pInfoNotes.insert(name, contents);
}

void DocSetSourceContents::SetupInfoFields(const QString& text) {
  const QStringList lines = text.split(u'\n');
  for (const QString& line : lines) {
    const qsizetype at = line.indexOf(u'=');
    if (at >= 0) {
      const QString name = line.left(at).trimmed();
      if (!pInfoFields.hasKey(name)) pInfoFields.insert(name, line.mid(at + 1).trimmed());
    }
    yieldPoint();
  }
}

QString DocSetSourceContents::DisplayName() const {
  if (!pDisplayName.trimmed().isEmpty()) return pDisplayName;
  const QString projectName = GetInfoField(QStringLiteral("ProjectName"));
  return projectName.trimmed().isEmpty() ? SourceNameWithoutExtension() : projectName;
}

QString DocSetSourceContents::FolderName() const {
  const QString stored = pFolderName.trimmed();
  return OutputFolderName(stored.isEmpty() ? SourceNameWithoutExtension().trimmed() : stored);
}

QString DocSetSourceContents::GetInfoField(const QString& name) const { return pInfoFields.value(name); }
QString DocSetSourceContents::GetInfoNote(const QString& name) const { return pInfoNotes.value(name); }
bool DocSetSourceContents::HasInfoField(const QString& name) const { return pInfoFields.hasKey(name); }
bool DocSetSourceContents::HasInfoNote(const QString& name) const { return pInfoNotes.hasKey(name); }

QStringList DocSetSourceContents::InfoPageNames() const {
  QStringList names;
  for (const auto& [name, text] : pInfoNotes)
    if (!textEquals(name, u"zob_Fields")) names.append(name);
  return names;
}
ElementVector DocSetSourceContents::NestedElements(const rbElementCore& module, qint64 typeCode) const {
  if (!KindCast<rbModule>(&module)) return {};
  return ByNamespace(typeCode).value(textKey(module.GetFullName()));
}

ElementRef DocSetSourceContents::ModuleNamed(const QString& fullName) const {
  const ElementIndex& modules = Filed(pModulesByName, ElementType::Module, [](const rbElementCore& element) {
    return element.GetFullName();
  });
  const ElementVector found = modules.byKey.value(textKey(fullName));
  return found.isEmpty() ? nullptr : found.first();
}

// Every module page asks for its nested elements of each kind and every page
// of a nested element for its modules, so the elements of a kind are filed
// once by the name asked for; a kind whose count changed is filed again.
const DocSetSourceContents::ElementIndex& DocSetSourceContents::Filed(
    ElementIndex& index, qint64 typeCode, const std::function<QString(const rbElementCore&)>& keyOf) const {
  const qint64 count = CountElements(typeCode);
  if (index.filed == count) return index;
  index.byKey.clear();
  for (qint64 k = 1; k <= count; ++k) {
    ElementRef element = GetElement(typeCode, k);
    if (element) index.byKey[textKey(keyOf(*element))].append(std::move(element));
    yieldPoint();
  }
  index.filed = count;
  return index;
}

const QHash<QString, ElementVector>& DocSetSourceContents::ByNamespace(qint64 typeCode) const {
  return Filed(pElementsByNamespace[typeCode], typeCode, [](const rbElementCore& element) {
    return element.GetNamespace();
  }).byKey;
}

const ElementHierarchy& DocSetSourceContents::Hierarchy() const {
  if (!pHierarchy) pHierarchy = std::make_shared<const ElementHierarchy>(GetAllElements());
  return *pHierarchy;
}

const ProjectOutline& DocSetSourceContents::Outline() const {
  if (!pOutline)
    pOutline = std::make_shared<const ProjectOutline>(GetAllElements(), pFolders ? *pFolders : QList<ProjectFolder>());
  return *pOutline;
}

void DocSetSourceContents::PrepareForReadsFromThreads() const {
  Hierarchy();
  Outline();
  ModuleNamed(QString());
  for (qint64 typeCode = ElementType::Class; typeCode <= ElementType::WebContainer; ++typeCode) ByNamespace(typeCode);
}

QString DocSetSourceContents::MainPageName() const { return QStringLiteral("index.html"); }

QString DocSetSourceContents::SourceNameWithoutExtension() const {
  return kova_StringExtensions::RemoveFileExtension_KOVA(pSourceName);
}
