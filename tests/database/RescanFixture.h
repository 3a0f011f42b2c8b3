#pragma once

#include "database/zobDatabase.h"
#include "projectreader/xojoProject.h"

#include <QList>
#include <QMetaType>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

class zob_DB_SourceChanges;

// The two versions of the project under tests/fixtures/Rescan ("v1", "v2"),
// copied into a temporary folder with edits and read the way a rescan reads
// a project.
namespace RescanFixture {

// Replaces the one occurrence of `from` in a file of the copy; an empty `to`
// with a whole line as `from` drops the line. Raises when `from` is missing,
// so a fixture edit never silently stops applying.
struct Edit {
  QString file;
  QString from;
  QString to;
};
using Edits = QList<Edit>;

// Drops the manifest line of an item.
Edit dropItem(const QString& manifestLine);

class Project {
 public:
  explicit Project(const QString& version, const Edits& edits = {});
  // Another project under tests/fixtures: its folder, whose manifest is
  // named after it ("TwinMembers/TwinMembers.xojo_project").
  static std::unique_ptr<Project> OfFixture(const QString& fixtureName, const Edits& edits = {});
  std::unique_ptr<kova_XojoProjectProcessing::xojoProject> read() const;

 private:
  Project(const QString& from, const QString& manifest, const Edits& edits);

  QTemporaryDir pFolder;
  QString pManifest;
};

std::unique_ptr<kova_XojoProjectProcessing::xojoProject> read(const QString& version, const Edits& edits = {});

// A sources row for the project; its id.
qint64 addSource(zobDatabase& db);

// Stores a project as an accepted first scan does: the change list against
// what the source holds, applied in one transaction and committed. Raises
// RuntimeException when the list cannot be applied.
void store(zobDatabase& db, qint64 sourceID, const kova_XojoProjectProcessing::xojoProject_Core& project);

// One line per element change ("Modified Shape [superclass]"), one indented
// line per member change ("  Added Resize(Integer,Double)", the member's
// signature), then one line per page change ("Page Removed Credits") or
// change of the items not documented ("Not documented Added Ghost (Class,
// file missing)", with what the entry says now or said last).
QStringList describe(const zob_DB_SourceChanges& changes);

// The modifications of every member change, in order: "column: stored -> new".
QStringList memberModifications(const zob_DB_SourceChanges& changes);

// The text in a column of the first member row of that name; "(no row)"
// when there is none.
QString storedMemberText(zobDatabase& db, const QString& column, const QString& name);
// The duplicates the review lists, one line each: "Method | Channel.Flush()".
QStringList duplicateRows(const zob_DB_SourceChanges& changes);

// Every row of every table without the row ids, which differ between two
// stores of one project: ids that link rows are replaced by the linked row's
// identity (an element by type and object id, a member by its element, type,
// name and parameters), and rows are sorted. Equal dumps mean equal contents.
QStringList normalisedDump(SQLiteDatabase& db);

}  // namespace RescanFixture

Q_DECLARE_METATYPE(RescanFixture::Edits)
