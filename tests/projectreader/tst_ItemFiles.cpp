#include "support/TestRegistry.h"
#include "support/FileEdits.h"

#include "platform/SavedLocation.h"
#include "projectreader/ItemFilesCheck.h"
#include "projectreader/kova_FileProcessing.h"
#include "projectreader/xojoProject.h"

#include <QDirIterator>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

using kova_XojoProjectProcessing::xojoProject;

namespace {

using FileEdits::Append;
using FileEdits::SetModified;

const QString kManifest = QStringLiteral("Rescan.xojo_project");
// Every file of the copy carries this time, so a touch is always a change.
const QDateTime kWritten = QDateTime(QDate(2025, 3, 4), QTime(5, 6, 7));

// The first version of the Rescan fixture copied into a folder of its own,
// every file dated kWritten, and read as a scan reads it.
struct CopiedProject {
  QTemporaryDir dir;
  QString folder = dir.filePath(QStringLiteral("project"));

  CopiedProject() {
    const QString from = QStringLiteral(ZOBRIN_FIXTURES_DIR "/Rescan/v1");
    QDirIterator files(from, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
      const QString source = files.next();
      const QString target = file(QDir(from).relativeFilePath(source));
      QDir().mkpath(QFileInfo(target).path());
      QFile::copy(source, target);
      QFile(target).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
      SetModified(target, kWritten);
    }
  }
  QString file(const QString& relative) const { return folder + u'/' + relative; }
  QString manifest() const { return file(kManifest); }

  std::unique_ptr<xojoProject> read() const {
    const FileLocation location(manifest());
    return std::make_unique<xojoProject>(kova_FileProcessing::LoadTextFileContents(location).toQString(),
                                         location.parent());
  }
  // Adds a manifest line; the manifest keeps its date.
  void addToManifest(const QByteArray& line) const {
    Append(manifest(), line + '\n');
    SetModified(manifest(), kWritten);
  }
  void write(const QString& relative, const QByteArray& text) const {
    QFile out(file(relative));
    QVERIFY(out.open(QIODevice::WriteOnly));
    out.write(text);
  }
};

const QStringList kItemFiles = {"Shapes/Shape.xojo_code", "Drawable.xojo_code", "Util.xojo_code",
                                "Helper.xojo_code",       "MainWindow.xojo_window", "zob_Info.xojo_code"};

using Edit = std::function<void(CopiedProject&)>;

}  // namespace

Q_DECLARE_METATYPE(Edit)

// What a scan records of the item files it read, and the check of those
// records against the files and the manifest as they are later.
class ItemFilesTest : public QObject {
  Q_OBJECT

 private slots:
  // Only the files the reader opened, in manifest order: a file named but
  // missing and an item of a format not read are not among them.
  void theReaderRecordsTheFilesItOpened() {
    CopiedProject project;
    project.write("Notes.xojo_xml_code", "<xml/>");
    project.addToManifest("Class=Gone;Gone.xojo_code;&h0000000000002001;&h0000000000000000;false");
    project.addToManifest("Class=Notes;Notes.xojo_xml_code;&h0000000000002002;&h0000000000000000;false");
    const auto read = project.read();
    QStringList names;
    for (const ItemFile& file : read->ReadItemFiles()) {
      names << file.name;
      const QFileInfo info(project.file(file.name));
      QCOMPARE(file.path, info.absoluteFilePath());
      QCOMPARE(file.modification, kWritten.toString("yyyy-MM-dd HH:mm:ss"));
      QCOMPARE(file.size, info.size());
      QCOMPARE(SavedLocation::FromBase64(file.saveInfo).Resolve(), file.path);
    }
    QCOMPARE(names, kItemFiles);
    // The check's view of the manifest names the same files, and the one that was missing.
    const QString manifestText = kova_FileProcessing::LoadTextFileContents(FileLocation(project.manifest())).toQString();
    QCOMPARE(xojoProject::ReadItemFilePaths(manifestText), kItemFiles + QStringList{"Gone.xojo_code"});
  }

  void changesAfterTheScan_data() {
    QTest::addColumn<Edit>("edit");
    QTest::addColumn<bool>("changed");
    QTest::newRow("untouched") << Edit([](CopiedProject&) {}) << false;
    QTest::newRow("a class file edited") << Edit([](CopiedProject& p) {
      Append(p.file("Helper.xojo_code"), "\n");
      SetModified(p.file("Helper.xojo_code"), kWritten);
    }) << true;
    QTest::newRow("a file in a folder touched") << Edit([](CopiedProject& p) {
      SetModified(p.file("Shapes/Shape.xojo_code"), kWritten.addSecs(10));
    }) << true;
    QTest::newRow("an item file deleted") << Edit([](CopiedProject& p) {
      QVERIFY(QFile::remove(p.file("MainWindow.xojo_window")));
    }) << true;
    QTest::newRow("a new item in the manifest") << Edit([](CopiedProject& p) {
      p.write("Extra.xojo_code", "#tag Class\nProtected Class Extra\nEnd Class\n#tag EndClass\n");
      p.addToManifest("Class=Extra;Extra.xojo_code;&h0000000000002001;&h0000000000000000;false");
    }) << true;
    QTest::newRow("an item dropped from the manifest") << Edit([](CopiedProject& p) {
      const QString manifest = p.manifest();
      QFile file(manifest);
      QVERIFY(file.open(QIODevice::ReadOnly));
      QByteArray text = file.readAll();
      file.close();
      text.replace("Module=Util;Util.xojo_code;&h0000000000001004;&h0000000000000000;false\n", "");
      p.write(kManifest, text);
    }) << true;
    // Nothing a rescan could read differently.
    QTest::newRow("a new item whose file is missing") << Edit([](CopiedProject& p) {
      p.addToManifest("Class=Gone;Gone.xojo_code;&h0000000000002001;&h0000000000000000;false");
    }) << false;
    QTest::newRow("a new item of a format not read") << Edit([](CopiedProject& p) {
      p.write("Notes.xojo_xml_code", "<xml/>");
      p.addToManifest("Class=Notes;Notes.xojo_xml_code;&h0000000000002002;&h0000000000000000;false");
    }) << false;
    QTest::newRow("a file that is not an item touched") << Edit([](CopiedProject& p) {
      p.write("README.txt", "notes");
    }) << false;
    QTest::newRow("the manifest gone") << Edit([](CopiedProject& p) { QVERIFY(QFile::remove(p.manifest())); }) << true;
  }

  void changesAfterTheScan() {
    QFETCH(Edit, edit);
    QFETCH(bool, changed);
    CopiedProject project;
    const ItemFiles recorded = project.read()->ReadItemFiles();
    QCOMPARE(recorded.size(), kItemFiles.size());
    edit(project);
    QCOMPARE(ItemFilesCheck::Changed(project.manifest(), recorded), changed);
  }

  // The files are found from the manifest's folder by their manifest
  // paths: a project folder moved whole still matches what was recorded,
  // and an edit in the moved copy is still seen.
  void aMovedProjectFolderComparesByManifestPath() {
    CopiedProject project;
    const ItemFiles recorded = project.read()->ReadItemFiles();
    const QString moved = project.dir.filePath("moved");
    QVERIFY(QDir().rename(project.folder, moved));
    QVERIFY(!ItemFilesCheck::Changed(moved + u'/' + kManifest, recorded));
    Append(moved + "/Shapes/Shape.xojo_code", "\n");
    QVERIFY(ItemFilesCheck::Changed(moved + u'/' + kManifest, recorded));
  }
};

ZOB_REGISTER_TEST(ItemFilesTest)

#include "tst_ItemFiles.moc"
