/*
 * Puts rows into a test database and turns loaded element sets into text that tests can compare.
 * Data arrives either as fixed rows written by SQL, or by parsing a project manifest and storing
 * its change list. The element set loaded from it can then be described, or written back as a
 * documentation set's selection. Database failures surface as RuntimeException, so a test stops at
 * the broken setup step instead of failing later on missing rows.
 */
#include "SelectionTestSupport.h"

#include "model/records/zob_DB_SourceChanges.h"
#include "model/rbSubElement.h"
#include "platform/kova_Progress.h"
#include "projectreader/kova_FileProcessing.h"
#include "projectreader/xojoProject.h"

#include <QDir>
#include <QFileInfo>

namespace SelectionTestSupport {

RecordingBar::RecordingBar() { kova_Progress::SetBar(this); }

// Unregisters before the object goes, since the registered address would otherwise outlive the
// bar. It clears whichever bar is set, so let one RecordingBar end before making the next.
RecordingBar::~RecordingBar() { kova_Progress::SetBar(nullptr); }

void execute(SQLiteDatabase& db, const QStringList& statements) {
  // Stops at the first failure; statements that ran before it are not undone here.
  for (const QString& statement : statements)
    if (!db.SQLExecute(statement)) throw RuntimeException("cannot run " + statement + ": " + db.ErrorMessage());
}

// Ids are written out so that tests can name rows by number. Class names mix case and are inserted
// out of order, which makes sorting visible: Alpha, beta, Empty, Util.Zeta.
void seedContents(SQLiteDatabase& db) {
  execute(db, {
      "INSERT INTO sources(id, name) VALUES (1, 'Contents.xojo_project'), (2, 'Other.xojo_project')",
      "INSERT INTO sourceInfoModuleDocs(id, sourceID, type, name, contents) VALUES (201, 1, 7, 'Intro', 'hello')",
      "INSERT INTO elements(id, sourceID, type, name, namespace, scope, objID) VALUES"
      " (1, 1, 1, 'beta', '', 'Public', 101), (2, 1, 1, 'Alpha', '', 'Public', 102),"
      " (3, 1, 1, 'Zeta', 'Util', 'Public', 103), (4, 1, 3, 'Tools', '', 'Public', 104),"
      " (5, 1, 7, 'Res', '', '', 105), (6, 1, 5, 'MainMenuBar', '', '', 106),"
      " (7, 1, 1, 'Empty', '', 'Public', 107), (8, 2, 1, 'Other', '', 'Public', 108)",
      "INSERT INTO subelements(id, sourceID, elementID, type, name, scope, valueType, value) VALUES"
      " (11, 1, 1, 4, 'Run', 'Public', '', ''), (12, 1, 1, 6, 'Size', 'Public', 'Integer', ''),"
      " (21, 1, 2, 1, 'kMax', 'Public', 'Integer', '3'), (22, 1, 2, 4, 'Go', 'Public', '', ''),"
      " (31, 1, 3, 4, 'Spin', 'Public', '', ''), (41, 1, 4, 4, 'Help', 'Global', '', ''),"
      " (42, 1, 4, 15, 'Colors', 'Global', 'Integer', 'Red'), (81, 2, 8, 4, 'Elsewhere', 'Public', '', '')",
      "INSERT INTO constantInstances(id, sourceID, elementID, subElementID, platform, language, definition)"
      " VALUES (301, 1, 2, 21, 'Any', 'Default', '4')",
      "INSERT INTO docSets(id, name) VALUES (9, 'Manual'), (10, 'Other')",
      "INSERT INTO docSetElements(docSetID, sourceID, elementID, type) VALUES"
      " (9, 1, 2, 1), (9, 1, 4, 3), (9, 1, 7, 1), (9, 1, 5, 7), (10, 1, 1, 1)",
      "INSERT INTO docSetSubElements(docSetID, sourceID, elementID, subElementID, type) VALUES"
      " (9, 1, 2, 21, 1), (9, 1, 4, 41, 4), (9, 1, 4, 42, 15), (9, 1, 1, 11, 4),"
      " (10, 1, 1, 11, 4), (10, 1, 1, 12, 6)",
  });
}

qint64 storeProject(zobDatabase& db, const QString& manifestPath) {
  const FileLocation manifest(manifestPath);
  const QString text = kova_FileProcessing::LoadTextFileContents(manifest).toQString();
  const kova_XojoProjectProcessing::xojoProject project(text, manifest.parent());
  execute(db, {"INSERT INTO sources (name, path) VALUES ('" + QFileInfo(manifestPath).fileName() + "', '/tmp')"});
  // Read straight after the insert, before storing the project adds rows of its own.
  const qint64 sourceID = db.LastRowID();
  const std::shared_ptr<zob_DB_SourceChanges> changes = db.BuildChangeList(sourceID, &project);
  // The sources row was inserted before this transaction begins, so the rollback below takes back
  // the project's contents but not that row.
  if (!changes || !db.BeginTransaction()) throw RuntimeException("cannot store " + manifestPath);
  // Commit is tried only after ProcessChanges succeeds; failure of either one ends in the
  // rollback.
  if (!db.ProcessChanges(sourceID, &project, changes.get()) || !db.Commit()) {
    db.Rollback();
    throw RuntimeException("the project was not stored: " + manifestPath);
  }
  return sourceID;
}

qint64 storeFixtureProject(zobDatabase& db, const QString& projectName) {
  return storeProject(db, QStringLiteral(ZOBRIN_FIXTURES_DIR "/") + projectName + u'/' + projectName +
                              QStringLiteral(".xojo_project"));
}

QStringList describe(const zobElementSet& set) {
  QStringList lines;
  for (const ElementRef& element : set.GetAllElements()) {
    QStringList members;
    for (const rbSubElementRef& member : element->GetAllSubElements()) members.append(member->GetSignature());
    QString line = rbElementCore::GetElementTypeName(element->GetTypeID(), false) + u' ' + element->GetFullName();
    // An element without members gets no colon, giving "Class Empty".
    if (!members.isEmpty()) line += ": " + members.join(", ");
    if (element->pOnlyMatchedBySubelement) line += " *";
    lines.append(line);
  }
  return lines;
}

qint64 addDocSet(SQLiteDatabase& db, const QString& name) {
  execute(db, {"INSERT INTO docSets (name) VALUES ('" + name + "')"});
  return db.LastRowID();
}

void selectWholeSource(zobDatabase& db, qint64 sourceID, qint64 docSetID) {
  // Loaded before the transaction opens, which then covers just the writing.
  auto whole = zobElementSet::Load(&db, sourceID, 0, zobElementSet::AllOfSource, false);
  if (!db.BeginTransaction() || !whole->CreateDocSetContentsInDB(&db, sourceID, docSetID) || !db.Commit())
    throw RuntimeException("the selection was not written");
}

}  // namespace SelectionTestSupport
