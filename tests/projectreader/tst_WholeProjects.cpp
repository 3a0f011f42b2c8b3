#include "ProjectFolder.h"
#include "support/TestRegistry.h"

#include "model/ModelExceptions.h"
#include "elements/zobInfoModule.h"
#include "projectreader/kova_FileProcessing.h"

#include <QtTest>

using namespace kova_XojoProjectProcessing;

// Whole projects read with their members: the fixture projects (one written
// in the forms current IDE versions write) read without a problem, and a
// member block that does not read ends the read of the whole project.
class WholeProjectsTest : public QObject {
  Q_OBJECT

 private slots:
  void fixtureProjectsReadWithoutProblems_data();
  void fixtureProjectsReadWithoutProblems();
  void refusedBlockEndsTheProjectRead_data();
  void refusedBlockEndsTheProjectRead();
};

void WholeProjectsTest::fixtureProjectsReadWithoutProblems_data() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<qint64>("elements");
  QTest::addColumn<qint64>("members");
  QTest::newRow("documented project") << "DocumentedProject" << qint64(6) << qint64(32);
  QTest::newRow("current IDE project") << "CurrentIDEProject" << qint64(7) << qint64(38);
}

void WholeProjectsTest::fixtureProjectsReadWithoutProblems() {
  QFETCH(QString, name);
  const FileLocation manifest(QStringLiteral(ZOBRIN_FIXTURES_DIR "/") + name + u'/' + name + ".xojo_project");
  const QString text = kova_FileProcessing::LoadTextFileContents(manifest).toQString();
  const xojoProject project(text, manifest.parent());  // raises when a block does not read
  QVERIFY2(!project.HadProcessingError(), qPrintable(project.ProcessingErrors("\n")));
  QVERIFY(project.CopySkippedExternalFiles().isEmpty());
  QTEST(project.CountElements(), "elements");
  qint64 members = 0;
  for (qint64 i = 1; i <= project.CountElements(); ++i) members += project.GetElement(i)->CountSubElements();
  QTEST(members, "members");
  QVERIFY(project.InfoModule()->CountPages() > 0);
}

// The exception leaves the reader, so no project with a half-read element
// reaches a rescan; the message names the file and the block, for member
// blocks and note blocks alike.
void WholeProjectsTest::refusedBlockEndsTheProjectRead_data() {
  QTest::addColumn<QString>("badBlock");
  QTest::addColumn<QString>("named");
  QTest::newRow("member block") << "\t#tag Method, Flags = &h0\n\t\tPublic Sub A()\n\t\tEnd Sub\n\t#tag EndMethod\n"
                                << "Public Sub A()";
  QTest::newRow("note block") << "\t#tag Note, Title = Usage\n\t\tCall A first.\n\t#tag EndNote\n"
                              << "Title = Usage";
}

void WholeProjectsTest::refusedBlockEndsTheProjectRead() {
  QFETCH(QString, badBlock);
  QFETCH(QString, named);
  ProjectFolder folder;
  folder.write("Good.xojo_code", classFile("Protected Class Good",
                                           "\t#tag Method, Flags = &h0\n\t\tSub A()\n\t\tEnd Sub\n\t#tag EndMethod\n"));
  folder.write("Bad.xojo_code", classFile("Protected Class Bad", badBlock));
  try {
    folder.read("Class=Good;Good.xojo_code;&h1;&h0;false\nClass=Bad;Bad.xojo_code;&h2;&h0;false\n");
    QFAIL("the read did not end");
  } catch (const zoProjectParsingException& e) {
    QVERIFY2(e.Message().contains(folder.nativePath("Bad.xojo_code")), qPrintable(e.Message()));
    QVERIFY2(e.Message().contains(named), qPrintable(e.Message()));
  }
}

ZOB_REGISTER_TEST(WholeProjectsTest)
#include "tst_WholeProjects.moc"
