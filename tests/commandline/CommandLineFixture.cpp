/*
 * Gives a test a folder in which it can run the zobrin executable as a separate process, with its
 * own home, project copies and database. The constructor fills the folder and points the stored
 * sources at the copies; UseStoredDatabase swaps in another database and project. A test may then
 * edit the copies, run the command and read the stored result through a new connection. Setup
 * steps that fail abort the whole test program through qFatal.
 */
#include "commandline/CommandLineFixture.h"

#include "database/DB_Routines.h"
#include "platform/SavedLocation.h"
#include "support/CommandProcess.h"
#include "support/DocBuildFixture.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTest>

namespace {

// Keeps relative paths, so from/a/b.txt lands at to/a/b.txt, and folders without files are not
// created. QFile::copy never overwrites, so a target file that already exists aborts the run.
void CopyFolder(const QString& from, const QString& to) {
  QDirIterator files(from, QDir::Files, QDirIterator::Subdirectories);
  while (files.hasNext()) {
    const QString file = files.next();
    const QString copy = to + u'/' + QDir(from).relativeFilePath(file);
    if (!QDir().mkpath(QFileInfo(copy).absolutePath()) || !QFile::copy(file, copy))
      qFatal("cannot copy %s", qPrintable(file));
  }
}

// Points the source at the copy, as adding it from the window stores it.
void PointSourceAt(SQLiteDatabase& db, qint64 sourceID, const QString& manifest) {
  const QFileInfo file(manifest);
  const QString path = file.absoluteFilePath();
  // Time and size are read from the copy, so the row describes the file at the new path.
  if (!db.ExecuteWith("UPDATE sources SET name=?, path=?, saveinfo=? WHERE id=?",
                      {file.fileName(), path, SavedLocation::ForPath(path).ToBase64(), sourceID}) ||
      !DB_Routines::UpdateSourceUpdatedDetails(&db, sourceID, file.lastModified(), file.size()))
    qFatal("cannot point the source at %s", qPrintable(path));
}

}  // namespace

CommandLineFixture::CommandLineFixture() {
  CommandProcess::MakeHome(Path("home"));
  CopyFolder(DocBuildFixture::ProjectsFolder() + QStringLiteral("/Shapes"), Path("Projects/Shapes"));
  CopyFolder(DocBuildFixture::ProjectsFolder() + QStringLiteral("/Drawing"), Path("Projects/Drawing"));
  DocBuildFixture docs(QStringLiteral("Default Template"), QStringLiteral("Default"), false);
  PointSourceAt(*docs.db(), docs.shapesID, ProjectFile("Shapes/Shapes.xojo_project"));
  PointSourceAt(*docs.db(), docs.drawingID, ProjectFile("Drawing/Drawing.xojo_project"));
  manualID = docs.manualID;
  // Closed before the copy, since SQLite can hold committed data in a side file while a connection
  // is open.
  docs.database.db().Close();
  if (!QFile::copy(docs.database.file().path(), Database())) qFatal("cannot copy the database");
}

void CommandLineFixture::UseStoredDatabase(const QString& storedFile, const QString& project) const {
  const QString fixtures = QStringLiteral(ZOBRIN_FIXTURES_DIR);
  CopyFolder(fixtures + u'/' + project, ProjectFile(project));
  QFile::remove(Database());
  // The copy takes over the fixture's permissions; a read-only one would make the update in
  // PointSourceAt fail.
  if (!QFile::copy(fixtures + QStringLiteral("/StoredDatabases/") + storedFile, Database()) ||
      !QFile::setPermissions(Database(), QFile::ReadOwner | QFile::WriteOwner))
    qFatal("cannot copy %s", qPrintable(storedFile));
  const std::unique_ptr<zobDatabase> db = Open();
  const RowSetRef sources = db->SQLSelect("SELECT id FROM sources");
  if (!sources || sources->RowCount() != 1) qFatal("%s holds not one source", qPrintable(storedFile));
  PointSourceAt(*db, sources->Int64Column("id"), ProjectFile(project + u'/' + project + ".xojo_project"));
}

// A failed QVERIFY marks the test as failed but returns only from this method, so the calling test
// runs on.
void CommandLineFixture::Edit(const QString& relative, const QString& before, const QString& after) const {
  QFile file(ProjectFile(relative));
  QVERIFY(file.open(QIODevice::ReadOnly));
  QString text = QString::fromUtf8(file.readAll());
  file.close();
  const qsizetype at = text.indexOf(before);
  QVERIFY2(at >= 0, qPrintable(before));
  text.replace(at, before.size(), after);
  QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  file.write(text.toUtf8());
}

QProcessEnvironment CommandLineFixture::Environment() const { return CommandProcess::Environment(Path("home")); }

std::unique_ptr<QProcess> CommandLineFixture::Start(const QStringList& arguments) const {
  return CommandProcess::Start(QStringLiteral(ZOBRIN_EXECUTABLE), arguments, Path("home"), pFolder.path());
}

CommandLineFixture::Run CommandLineFixture::Command(const QStringList& arguments) const {
  auto process = Start(arguments);
  Run run;
  // After a timeout the second wait lets the killed process end before its QProcess is destroyed.
  // The caller gets exit code -1 and no output.
  if (!process->waitForFinished(60000)) {
    process->kill();
    process->waitForFinished();
    return run;
  }
  // A crash also leaves -1, but its output is still collected.
  if (process->exitStatus() == QProcess::NormalExit) run.exitCode = process->exitCode();
  run.errorLines = QString::fromUtf8(process->readAllStandardError()).split(u'\n', Qt::SkipEmptyParts);
  run.output = QString::fromUtf8(process->readAllStandardOutput());
  return run;
}

std::unique_ptr<zobDatabase> CommandLineFixture::Open() const {
  return std::make_unique<zobDatabase>(zobDatabase::OpenExisting, FileLocation(Database()));
}
