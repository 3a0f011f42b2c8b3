/*
 * Copies a project fixture into a temporary folder, applies text edits to the copy and parses the
 * result, so that a changed project can be stored in a database and the outcome compared as plain
 * lines of text. The usual path runs from a Project through read() to store(), which needs the id
 * of a source row such as addSource() returns. The functions after store() only read: some turn a
 * change list into strings, the others query what a database holds. Failed file access, edits and
 * storing throw, while storedMemberText() answers with a marker text instead.
 */
#include "RescanFixture.h"

#include "model/records/DuplicateDescriptionSink.h"
#include "model/records/zob_DB_ElementChange.h"
#include "model/records/zob_DB_SourceChanges.h"
#include "model/records/zob_DB_SubElementChange.h"
#include "platform/sqlite/Transaction.h"
#include "projectreader/kova_FileProcessing.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QHash>

using kova_XojoProjectProcessing::xojoProject;
using kova_XojoProjectProcessing::xojoProject_Core;

namespace RescanFixture {

namespace {

const QString kManifest = QStringLiteral("Rescan.xojo_project");

QString fixtureFolder(const QString& version) {
  return QStringLiteral(ZOBRIN_FIXTURES_DIR "/Rescan/") + version;
}

QByteArray readFile(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) throw IOException("cannot read " + path);
  return file.readAll();
}

void writeFile(const QString& path, const QByteArray& bytes) {
  QDir().mkpath(QFileInfo(path).path());
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) throw IOException("cannot write " + path);
}

// The leading space lets callers append the result directly: two modifications give " [a,b]", none
// gives an empty string. Change lists count from 1, here and in the loops below.
QString modificationNames(const zob_DB_Change& change) {
  QStringList names;
  for (qint64 i = 1; i <= change.CountModifications(); ++i) names.append(change.GetModification(i)->GetChangedItemName());
  return names.isEmpty() ? QString() : " [" + names.join(',') + "]";
}

// The quotes keep the text '5' apart from the number 5, and an empty text or the word 'NULL' apart
// from a missing value.
QString cellText(const QVariant& value) {
  if (!value.isValid()) return QStringLiteral("NULL");
  if (value.typeId() == QMetaType::QString) return "'" + value.toString() + "'";
  return value.toString();
}

}  // namespace

// Takes the line break along with the line, so that no blank line stays in the manifest. Pass the
// whole line: a mere ending of it would match too and leave its beginning behind.
Edit dropItem(const QString& manifestLine) { return {kManifest, manifestLine + u'\n', QString()}; }

Project::Project(const QString& version, const Edits& edits) : Project(fixtureFolder(version), kManifest, edits) {}

std::unique_ptr<Project> Project::OfFixture(const QString& fixtureName, const Edits& edits) {
  return std::unique_ptr<Project>(new Project(QStringLiteral(ZOBRIN_FIXTURES_DIR "/") + fixtureName,
                                              fixtureName + QStringLiteral(".xojo_project"), edits));
}

// Edits touch only the copy, so the fixture on disk stays the same for the next test. Relative
// paths keep the subfolders that the manifest's items lie in.
Project::Project(const QString& from, const QString& manifest, const Edits& edits) : pManifest(manifest) {
  if (!pFolder.isValid()) throw IOException(QStringLiteral("no temporary folder"));
  QDirIterator files(from, QDir::Files, QDirIterator::Subdirectories);
  while (files.hasNext()) {
    const QString path = files.next();
    writeFile(pFolder.filePath(QDir(from).relativeFilePath(path)), readFile(path));
  }
  // Each edit reads the file afresh, so a later edit of the same file must match the text that the
  // earlier ones left.
  for (const Edit& edit : edits) {
    const QString path = pFolder.filePath(edit.file);
    QString text = QString::fromUtf8(readFile(path));
    // No match would leave the test running on an unedited project, and with two matches replace()
    // would change both places.
    if (text.count(edit.from) != 1) throw RuntimeException("fixture edit does not apply once: " + edit.from);
    text.replace(edit.from, edit.to);
    writeFile(path, text.toUtf8());
  }
}

std::unique_ptr<xojoProject> Project::read() const {
  const FileLocation manifest(pFolder.filePath(pManifest));
  const QString text = kova_FileProcessing::LoadTextFileContents(manifest).toQString();
  return std::make_unique<xojoProject>(text, manifest.parent());
}

// The Project is a temporary and ends with this statement; keep one of your own where the copied
// files are needed after reading.
std::unique_ptr<xojoProject> read(const QString& version, const Edits& edits) { return Project(version, edits).read(); }

// Name and path are fixed instead of taken from a Project, so the differing temporary folders
// don't show up in the sources rows of a dump.
qint64 addSource(zobDatabase& db) {
  if (!db.SQLExecute(QStringLiteral("INSERT INTO sources (name, path) VALUES ('Rescan.xojo_project', '/tmp')")))
    throw RuntimeException(QStringLiteral("cannot add the source"));
  return db.LastRowID();
}

// The change list is built before the transaction starts, and the shared pointer keeps it alive
// while ProcessChanges() works on the bare one.
void store(zobDatabase& db, qint64 sourceID, const xojoProject_Core& project) {
  const std::shared_ptr<zob_DB_SourceChanges> changes = db.BuildChangeList(sourceID, &project);
  if (!changes) throw RuntimeException(QStringLiteral("no change list"));
  Transaction save(db);
  if (!save.Run([&] { return save.Step("pdc", db.ProcessChanges(sourceID, &project, changes.get())); }))
    throw RuntimeException("the changes were not stored (" + save.FailedStep() + "): " + save.Cause());
}

QStringList duplicateRows(const zob_DB_SourceChanges& changes) {
  class RowRecorder : public DuplicateDescriptionSink {
   public:
    void AddRow(const QString& type, const QString& fullName) override { rows.append(type + " | " + fullName); }
    QStringList rows;
  } sink;
  changes.AddDuplicateSubElementDescriptionsToListBox(sink);
  return sink.rows;
}

// Gives one line per element, with its members indented by two spaces below it, and the info
// changes after all elements.
QStringList describe(const zob_DB_SourceChanges& changes) {
  QStringList lines;
  for (qint64 i = 1; i <= changes.CountChanges(); ++i) {
    const ElementChangeRef change = changes.GetChange(i);
    lines.append(change->GetTypeAsString() + u' ' + change->GetFullName() + modificationNames(*change));
    for (qint64 m = 1; m <= change->CountSubElementChanges(); ++m) {
      const SubElementChangeRef member = change->GetSubElementChange(m);
      lines.append("  " + member->GetTypeAsString() + u' ' + member->GetSignature() + modificationNames(*member));
    }
  }
  for (qint64 i = 1; i <= changes.CountInfoChanges(); ++i) {
    const InfoChangeRef page = changes.GetInfoChange(i);
    if (page->IsNotDocumentedItem()) {
      // An item without a new display text is shown with its old one, so the brackets aren't left
      // empty while either exists.
      const QString now = page->InfoNewDisplay().isEmpty() ? page->InfoOldDisplay() : page->InfoNewDisplay();
      lines.append("Not documented " + page->GetTypeAsString() + u' ' + page->InfoName() + " (" + now + ')');
    } else {
      lines.append("Page " + page->GetTypeAsString() + u' ' + page->InfoName());
    }
  }
  return lines;
}

// Covers members only; modifications of the elements themselves are left out. Each entry reads
// "item: old -> new".
QStringList memberModifications(const zob_DB_SourceChanges& changes) {
  QStringList result;
  for (qint64 e = 1; e <= changes.CountChanges(); ++e) {
    const ElementChangeRef element = changes.GetChange(e);
    for (qint64 m = 1; m <= element->CountSubElementChanges(); ++m) {
      const SubElementChangeRef member = element->GetSubElementChange(m);
      for (qint64 i = 1; i <= member->CountModifications(); ++i) {
        const ModificationInfoRef info = member->GetModification(i);
        result.append(info->GetChangedItemName() + ": " + info->GetOriginalValue() + " -> " + info->GetNewValue());
      }
    }
  }
  return result;
}

// The column is joined into the SQL because a placeholder can't stand for an identifier, so it
// must be a plain column name. If several members share the name, the one with the lowest id
// answers.
QString storedMemberText(zobDatabase& db, const QString& column, const QString& name) {
  const PreparedStatementRef statement = db.Prepare("SELECT " + column + " FROM subElements WHERE name = ? ORDER BY id");
  if (!statement) return QStringLiteral("(no statement)");
  statement->BindText(0, name);
  RowSetRef row = statement->SQLSelect();
  return row && !row->AtEnd() ? row->TextColumn(column) : QStringLiteral("(no row)");
}

// Row ids depend on the order of inserts, so they are left out, and references to elements and
// members are replaced by keys made from content. Two databases with equal content can then
// compare equal although they were filled differently. Other references, such as a source's id,
// stay plain numbers. Every table listed needs an id column, or its query fails and throws.
QStringList normalisedDump(SQLiteDatabase& db) {
  auto select = [&db](const QString& sql) {
    RowSetRef rows = db.SQLSelect(sql);
    if (!rows) throw RuntimeException("cannot read: " + sql);
    return rows;
  };

  QHash<qint64, QString> elementKeys;
  for (RowSetRef rows = select("SELECT * FROM elements"); !rows->AtEnd(); rows->MoveNext())
    elementKeys.insert(rows->Int64Column("id"),
                       QString("E(%1,%2)").arg(rows->TextColumn("type"), rows->TextColumn("objID")));
  // Built after the element keys because each member key contains its element's; "?" stands in
  // where that element doesn't exist.
  QHash<qint64, QString> memberKeys;
  for (RowSetRef rows = select("SELECT * FROM subelements"); !rows->AtEnd(); rows->MoveNext())
    memberKeys.insert(rows->Int64Column("id"), QString("M(%1,%2,%3,%4)")
                                                   .arg(elementKeys.value(rows->Int64Column("elementID"), "?"),
                                                        rows->TextColumn("type"), rows->TextColumn("name"),
                                                        rows->TextColumn("parameters")));

  QStringList lines;
  for (RowSetRef tables = select("SELECT name FROM sqlite_master WHERE type='table' ORDER BY name"); !tables->AtEnd();
       tables->MoveNext()) {
    const QString table = tables->TextColumn("name");
    // SQLite's own table of AUTOINCREMENT counters reflects past inserts, not content, and has no
    // id column to sort by.
    if (table == QLatin1String("sqlite_sequence")) continue;
    QStringList rowsOfTable;
    QHash<QString, int> instancesPerMember;  // keeps the order of a constant's instances
    for (RowSetRef rows = select("SELECT * FROM \"" + table + "\" ORDER BY id"); !rows->AtEnd(); rows->MoveNext()) {
      QStringList cells;
      for (const QString& column : rows->ColumnNames()) {
        if (column.compare(u"id", Qt::CaseInsensitive) == 0) continue;
        QString shown = cellText(rows->Value(column));
        // A reference that matches no row keeps its raw value, so a dangling one stays visible in
        // the dump.
        if (column.compare(u"elementID", Qt::CaseInsensitive) == 0)
          shown = elementKeys.value(rows->Int64Column(column), shown);
        else if (column.compare(u"subElementID", Qt::CaseInsensitive) == 0)
          shown = memberKeys.value(rows->Int64Column(column), shown);
        cells.append(column + '=' + shown);
      }
      // Sorting the lines below would lose the order of a member's instances, so it is written
      // into the row: read by id, the first gets #0, the second #1. Swapping two instances
      // therefore changes the dump.
      if (table.compare(u"constantInstances", Qt::CaseInsensitive) == 0)
        cells.append("#" + QString::number(instancesPerMember[memberKeys.value(rows->Int64Column("subElementID"))]++));
      rowsOfTable.append(table + ": " + cells.join('|'));
    }
    // Sorted within the table, since the id order used for reading may differ between databases
    // with the same content.
    rowsOfTable.sort();
    lines += rowsOfTable;
  }
  return lines;
}

}  // namespace RescanFixture
