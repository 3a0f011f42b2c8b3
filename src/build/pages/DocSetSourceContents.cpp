/*
 * Gathers what one source contributes to a documentation set: its documented elements, and the
 * notes and fields kept in its info documents. The constructor does the database reading, elements
 * first and then notes, and the getters answer from memory afterwards. A failed element or member
 * query throws out of the constructor, while info documents that cannot be read are passed over.
 * Blank display and folder names fall back to the source's own name.
 */
#include "build/pages/DocSetSourceContents.h"

#include "build/pages/OutputNames.h"
#include "database/DB_Routines.h"
#include "elements/ElementKinds.h"
#include "model/rbElementCore.h"
#include "platform/KillableThread.h"
#include "platform/SharedExceptions.h"
#include "platform/TextCase.h"
#include "platform/sqlite/RowSet.h"
#include "platform/sqlite/SQLiteDatabase.h"
#include "projectreader/kova_StringExtensions.h"

namespace {

constexpr qint64 kNoteMemberType = 7;  // info notes are stored as note members

[[noreturn]] void failed(SQLiteDatabase* db) { throw DatabaseOperationFailedException(db->ErrorMessage()); }

// Folders (7) and menus (5) are not documented as elements.
bool isDocumentedElementType(qint64 typeCode) {
  switch (typeCode) {
    case 1: case 2: case 3: case 4: case 6: case 8: case 9: case 10: return true;
    default: return false;
  }
}

}  // namespace

DocSetSourceContents::DocSetSourceContents(SQLiteDatabase* db, qint64 docSetID, qint64 sourceID,
                                           const QString& sourceName, const QString& folderName,
                                           const QString& displayName)
    : pDisplayName(displayName), pFolderName(folderName), pSourceName(sourceName) {
  // Without a database or a valid source ID there are no elements or notes, but the names still
  // work, as they come from the arguments alone.
  if (db == nullptr || sourceID < 1) return;
  LoadElements(db, docSetID, sourceID);
  LoadInfoNotes(db, sourceID);
}

QHash<qint64, QStringList> DocSetSourceContents::LoadMemberIDs(SQLiteDatabase* db, qint64 docSetID,
                                                               qint64 sourceID) {
  // One read for the whole source instead of one per element: the table's
  // only index cannot serve a look-up by element.
  RowSetRef rows = db->SQLSelect("SELECT elementID, subElementID FROM docSetSubElements WHERE docSetID=" +
                                 QString::number(docSetID) + " AND sourceID=" + QString::number(sourceID) +
                                 " ORDER BY id");
  // A failed query must not pass for an empty one, or the elements would lose their members
  // without notice.
  if (!rows || db->Error()) failed(db);
  QHash<qint64, QStringList> idsByElement;
  for (; !rows->AtEnd(); rows->MoveNext()) {
    // The first row of an element creates its list. Rows (5, a), (9, b), (5, c) give 5 the list a,
    // c and 9 the list b.
    idsByElement[rows->Int64Column("elementID")].append(rows->TextColumn("subElementID"));
    yieldPoint();
  }
  return idsByElement;
}

void DocSetSourceContents::LoadElements(SQLiteDatabase* db, qint64 docSetID, qint64 sourceID) {
  // The left join keeps a set's row even when its element is no longer stored. The name only
  // breaks ties in sortOrder; namespace "Net" and name "Socket" sort as "Net.Socket".
  RowSetRef rows = db->SQLSelect(
      "SELECT *, CASE elements.namespace WHEN '' then elements.name ELSE elements.namespace || '.' || "
      "elements.name END AS elementFullName FROM docSetElements LEFT JOIN elements ON elementID=elements.ID "
      "WHERE docSetID=" + QString::number(docSetID) + " AND docSetElements.sourceID=" + QString::number(sourceID) +
      " ORDER BY docSetElements.sortOrder, elementFullName collate nocase ASC");
  if (!rows || db->Error()) failed(db);
  const QHash<qint64, QStringList> memberIDs = LoadMemberIDs(db, docSetID, sourceID);
  for (; !rows->AtEnd(); rows->MoveNext()) {
    // "type" is the first column of that name: the docSetElements side.
    const qint64 typeCode = rows->Int64Column("type");
    const qint64 elementID = rows->Int64Column("elementID");
    if (isDocumentedElementType(typeCode)) {
      // The kind is used without a null check, so a type code added to isDocumentedElementType
      // needs an element kind as well.
      const ElementKind* kind = ElementKindOf(typeCode);
      std::shared_ptr<rbElementCore> element = kind->make();
      element->LoadForDocSet(db, docSetID, sourceID, elementID, memberIDs.value(elementID));
      AddElement(element, false);
    }
    yieldPoint();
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
      const QString name = doc.Name();
      const QString contents = doc.Contents();
      // The fields document is kept as a note too, since the insert below does not depend on this
      // test.
      if (textEquals(name, u"zob_Fields")) SetupInfoFields(contents);
      // The first document of a name wins; later ones are ignored.
      if (!pInfoNotes.hasKey(name)) pInfoNotes.insert(name, contents);
    } catch (const RuntimeException&) {
      // One document that does not read leaves the others.
    }
    yieldPoint();
  }
}

void DocSetSourceContents::SetupInfoFields(const QString& text) {
  const QStringList lines = text.split(u'\n');
  for (const QString& line : lines) {
    // Only the first "=" splits, so "url = a=b" gives the field "url" the value "a=b". Lines
    // without one are skipped, and trimming also drops a carriage return at the line's end.
    const qsizetype at = line.indexOf(u'=');
    if (at >= 0) {
      const QString name = line.left(at).trimmed();
      if (!pInfoFields.hasKey(name)) pInfoFields.insert(name, line.mid(at + 1).trimmed());
    }
    yieldPoint();
  }
}

QString DocSetSourceContents::DisplayName() const {
  // Trimming serves the test only; a stored name that is not blank is returned with its outer
  // blanks.
  return pDisplayName.trimmed().isEmpty() ? SourceNameWithoutExtension() : pDisplayName;
}

QString DocSetSourceContents::FolderName() const {
  const QString stored = pFolderName.trimmed();
  // Trimming has to come before the replacement, or outer blanks would turn into underscores: " My
  // Docs " becomes "My_Docs".
  return OutputFolderName(stored.isEmpty() ? SourceNameWithoutExtension().trimmed() : stored);
}

QString DocSetSourceContents::GetInfoField(const QString& name) const { return pInfoFields.value(name); }
QString DocSetSourceContents::GetInfoNote(const QString& name) const { return pInfoNotes.value(name); }
bool DocSetSourceContents::HasInfoField(const QString& name) const { return pInfoFields.hasKey(name); }
bool DocSetSourceContents::HasInfoNote(const QString& name) const { return pInfoNotes.hasKey(name); }
QString DocSetSourceContents::MainPageName() const { return QStringLiteral("index.html"); }

QString DocSetSourceContents::SourceNameWithoutExtension() const {
  return kova_StringExtensions::RemoveFileExtension_KOVA(pSourceName);
}
