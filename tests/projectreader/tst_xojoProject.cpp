/*
 * Writes small projects into a temporary folder, reads them through xojoProject and checks what
 * comes back. Each test builds its files with ProjectFolder, passes the manifest text to read, and
 * then looks at the elements, the recorded problems or the skipped files. An item line holds type
 * and name, path, object id and container id; a class or module read from a file takes its name
 * from that file, not from the line. A bad line or file leaves a problem and the read goes on,
 * while bad arguments and container circles throw.
 */
#include "ProjectFolder.h"
#include "support/TestRegistry.h"

#include "elements/rbFolder.h"
#include "elements/rbModule.h"
#include "model/rbNote.h"
#include "elements/zobInfoModule.h"
#include "projectreader/xojoProjectExceptions.h"

#include <QtTest>

using namespace kova_XojoProjectProcessing;

// The project reader over manifests written into a temporary folder: the
// problems it records, the files it finds, folders, skipped items, the info
// module and the lookups of the read project.
class ProjectReaderTest : public QObject {
  Q_OBJECT

 private slots:
  void badArguments();
  void blankManifest();
  void problemsInOrder();
  void locatingFiles_data();
  void locatingFiles();
  void fileNamesDifferingOnlyInCase();
  void oneReadAsksOfEachLocationApart();
  void extensions();
  void foldersAndMenuBars();
  void duplicateObjectIDs();
  void circularContainers();
  void infoModules();
  void lookups();
};

namespace {

// The source text of a class named Item. Tests that share it therefore expect the element name
// Item, whatever the manifest line calls it.
const QString kClassFile = classFile(QStringLiteral("Protected Class Item"));

// A project without problems needs its own branch: splitting an empty string would give a list of
// one empty string, which does not equal an empty list.
QStringList problemsOf(const xojoProject& project) {
  return project.HadProcessingError() ? project.ProcessingErrors(QStringLiteral("\n")).split(u'\n') : QStringList();
}

// Elements are numbered from 1 up to and including the count, in manifest order.
QStringList namesOf(const xojoProject& project) {
  QStringList names;
  for (qint64 i = 1; i <= project.CountElements(); ++i) names.append(project.GetElement(i)->GetName());
  return names;
}

}  // namespace

void ProjectReaderTest::badArguments() {
  ProjectFolder folder;
  folder.write("Manifest.xojo_project", QByteArray("Type=Desktop\n"));
  using Exceptions::BadParametersException;
  // Each call has one fault, so the exception can be traced to it: empty manifest text, no
  // location, a folder that does not exist, and a file given where the folder belongs.
  QVERIFY_THROWS_EXCEPTION(BadParametersException, xojoProject(QString(), FileLocation(folder.path("."))));
  QVERIFY_THROWS_EXCEPTION(BadParametersException, xojoProject("Type=Desktop", FileLocation()));
  QVERIFY_THROWS_EXCEPTION(BadParametersException, xojoProject("Type=Desktop", FileLocation(folder.path("none"))));
  QVERIFY_THROWS_EXCEPTION(BadParametersException,
                           xojoProject("Type=Desktop", FileLocation(folder.path("Manifest.xojo_project"))));
}

void ProjectReaderTest::blankManifest() {
  ProjectFolder folder;
  // Text made of blanks and line ends is a valid manifest, unlike the empty text that badArguments
  // expects to throw. The info module exists even though no line declares one; it has the default
  // name and no pages.
  const auto project = folder.read("   \n\n  \n");
  QCOMPARE(project->CountElements(), qint64(0));
  QVERIFY(!project->HadProcessingError());
  QCOMPARE(project->ProcessingErrors(", "), QString());
  QVERIFY(project->InfoModule());
  QCOMPARE(project->InfoModule()->GetName(), QString("zob_Info"));
  QCOMPARE(project->InfoModule()->CountPages(), qint64(0));
}

// Problems of the first pass come first, in line order; then those of each
// item in manifest order, the element reader's before the reader's own.
void ProjectReaderTest::problemsInOrder() {
  ProjectFolder folder;
  folder.write("Empty.xojo_code", QByteArray());
  folder.write("Menu.xojo_menu", QString("#tag Menu\nBegin Menu MainMenu\nEnd\n#tag EndMenu\n"));
  folder.write("Good.xojo_code", kClassFile);
  folder.makeFolder("Sub");
  // CR LF, a lone CR and a lone LF each end a line, and blank lines are counted. The line that
  // begins with = is therefore number 3 and the one with too few fields number 9.
  const auto project = folder.read(
      "Type=Desktop\r\n"
      "\r\n"
      "=no type word\r\n"
      "Class=Missing;Missing.xojo_code;&h1;&h0;false\r\n"
      "Class=Empty;Empty.xojo_code;&h2;&h0;false\r"
      "Window=MainMenu;Menu.xojo_menu;&h3;&h0;false\n"
      "Class=Good;Good.xojo_code;&h4;&h0\n"
      "Module=NotAFile;Sub;&h5;&h0;false\n"
      "Class=Short;Short.xojo_code\n");
  // Empty.xojo_code gives two problems, one for its missing contents and one for the element that
  // could not be made from them. Load problems quote the path as the manifest has it, extraction
  // problems the full native path. Sub exists but is a folder, so it counts as a file that cannot
  // be loaded.
  QCOMPARE(problemsOf(*project), QStringList({
                                     "Problem parsing project line: 3",
                                     "Problem parsing project line: 9",
                                     "Problem loading file: Missing.xojo_code",
                                     "Problem loading file contents for: Empty.xojo_code",
                                     "Problem extracting element from file: " + folder.nativePath("Empty.xojo_code"),
                                     "Problem extracting element from file: " + folder.nativePath("Menu.xojo_menu"),
                                     "Problem loading file: Sub",
                                 }));
  QCOMPARE(namesOf(*project), QStringList({"Item"}));
}

void ProjectReaderTest::locatingFiles_data() {
  QTest::addColumn<QString>("path");
  QTest::addColumn<bool>("found");
  QTest::newRow("plain") << "Item.xojo_code" << true;
  QTest::newRow("in a subfolder") << "Sub/Deeper.xojo_code" << true;
  // Paths start from the Project folder, so this names a file beside that folder.
  QTest::newRow("one level up") << "../Up.xojo_code" << true;
  QTest::newRow("up and down again") << "../Project/Item.xojo_code" << true;
  QTest::newRow("upper-case extension") << "Loud.XOJO_CODE" << true;
  QTest::newRow("written in other case") << "sub/DEEPER.xojo_code" << true;
  // An empty path segment makes the search fail, at the start, in the middle or at the end, even
  // where the file itself exists.
  QTest::newRow("doubled slash") << "Sub//Deeper.xojo_code" << false;
  QTest::newRow("leading slash") << "/Item.xojo_code" << false;
  QTest::newRow("trailing slash") << "Sub/Deeper.xojo_code/" << false;
  QTest::newRow("a folder") << "Sub" << false;
  QTest::newRow("the manifest folder itself") << "../Project" << false;
  QTest::newRow("missing") << "Nowhere.xojo_code" << false;
  // Each step has to exist. Shortening the path to Item.xojo_code beforehand would wrongly find
  // the file.
  QTest::newRow("through a missing folder") << "Nowhere/../Item.xojo_code" << false;
  QTest::newRow("blank") << "  " << false;
}

void ProjectReaderTest::locatingFiles() {
  QFETCH(QString, path);
  QFETCH(bool, found);
  ProjectFolder folder;
  folder.write("Project/Item.xojo_code", kClassFile);
  folder.write("Project/Sub/Deeper.xojo_code", kClassFile);
  folder.write("Project/Loud.XOJO_CODE", kClassFile);
  folder.write("Up.xojo_code", kClassFile);

  // The lookup is asked directly first and then through a whole read, and both have to agree on
  // whether the file is there.
  const FileLocation located = xojoProject::GetProjectSubFile(FileLocation(folder.path("Project")), path);
  QCOMPARE(!located.isNone(), found);

  const auto project = folder.read("Class=Item;" + path + ";&h1;&h0\n", "Project");
  // A path that leads nowhere costs the project that element and adds one problem; the read itself
  // still succeeds.
  QCOMPARE(project->CountElements(), qint64(found ? 1 : 0));
  // The manifest field is trimmed before it is used.
  QCOMPARE(problemsOf(*project), found ? QStringList() : QStringList({"Problem loading file: " + path.trimmed()}));
}

// A name that is missing as written is matched without regard to case only
// when exactly one entry fits.
void ProjectReaderTest::fileNamesDifferingOnlyInCase() {
  // The test needs a file system that keeps both names apart in one folder.
  ProjectFolder folder;
  folder.write("Twin.xojo_code", classFile("Protected Class Twin"));
  folder.write("TWIN.xojo_code", classFile("Protected Class TWIN"));
  // An exact match wins even though the other file fits without regard to case.
  const auto exact = folder.read("Class=Twin;TWIN.xojo_code;&h1;&h0\n");
  QCOMPARE(namesOf(*exact), QStringList({"TWIN"}));
  // Here no entry matches as written and two fit in other case, so neither is chosen.
  const auto ambiguous = folder.read("Class=Twin;twin.xojo_code;&h1;&h0\n");
  QCOMPARE(problemsOf(*ambiguous), QStringList({"Problem loading file: twin.xojo_code"}));
}

// A read learns what each location is once, for all its manifest lines: a
// name that is a file in one folder and a folder in another, or that is
// missing and then met again through a folder written in other case, is
// answered for its own place each time.
void ProjectReaderTest::oneReadAsksOfEachLocationApart() {
  ProjectFolder folder;
  folder.write("A/Same.xojo_code", classFile("Protected Class First"));
  // Writing a file below it makes Same.xojo_code a folder here, while the same name in A is a
  // file.
  folder.write("B/Same.xojo_code/Inside.txt", QStringLiteral("not an item"));
  folder.write("C/Other.xojo_code", classFile("Protected Class Third"));
  const auto project = folder.read(
      "Class=First;A/Same.xojo_code;&h1;&h0\n"
      "Class=Second;B/Same.xojo_code;&h2;&h0\n"
      "Class=Third;c/Other.xojo_code;&h3;&h0\n"
      "Class=Again;A/Same.xojo_code;&h4;&h0\n"
      "Class=Gone;A/Gone.xojo_code;&h5;&h0\n");
  // The fourth line names the file of the first again and gives a second element, also called
  // First. The third is found although its folder is written c, not C.
  QCOMPARE(namesOf(*project), QStringList({"First", "Third", "First"}));
  QCOMPARE(problemsOf(*project),
           QStringList({"Problem loading file: B/Same.xojo_code", "Problem loading file: A/Gone.xojo_code"}));
}

void ProjectReaderTest::extensions() {
  // The files hold valid class text, so whatever keeps them out of the project is their extension
  // and not their contents.
  ProjectFolder folder;
  for (const char* name : {"Xml.xojo_xml_code", "Binary.XOJO_BINARY_CODE", "Text.txt", "NoDot"})
    folder.write(name, kClassFile);
  const auto project = folder.read(
      "Module=Xml;Xml.xojo_xml_code;&h1;&h0\n"
      "Class=Text;Text.txt;&h2;&h0\n"
      "Class=NoDot;NoDot;&h3;&h0\n"
      "Class=Binary;Binary.XOJO_BINARY_CODE;&h4;&h0\n");
  QCOMPARE(project->CountElements(), qint64(0));
  QVERIFY(!project->HadProcessingError());
  QStringList skipped = project->CopySkippedExternalFiles();
  // XML and binary items are listed as skipped, in manifest order and whatever the case of the
  // extension. Text.txt and NoDot are passed over without being listed or recorded as problems.
  QCOMPARE(skipped, QStringList({"Xml.xojo_xml_code", "Binary.XOJO_BINARY_CODE"}));
  skipped.clear();  // a copy: the project keeps its list
  QCOMPARE(project->CopySkippedExternalFiles().size(), 2);

  const auto none = folder.read("Type=Desktop\n");
  QVERIFY(none->CopySkippedExternalFiles().isEmpty());
}

void ProjectReaderTest::foldersAndMenuBars() {
  ProjectFolder folder;
  folder.write("MainMenuBar.xojo_menu", QString("#tag Menu\nBegin Menu MainMenuBar\nEnd\n#tag EndMenu\n"));
  // The path of a folder line is not looked up, so one that does not exist is no problem. The menu
  // bar and the picture give neither an element nor a problem, though logo.png was never written.
  const auto project = folder.read(
      "Folder=Assets;No such path;&h20;&h10;false\n"
      "MenuBar=MainMenuBar;MainMenuBar.xojo_menu;&h21;&h0;false\n"
      "Picture=Logo;logo.png;&h22;&h0;false\n");
  QCOMPARE(project->CountElements(), qint64(1));
  QVERIFY(!project->HadProcessingError());
  const auto assets = std::dynamic_pointer_cast<rbFolder>(project->GetElement(1));
  QVERIFY(assets);
  QCOMPARE(assets->GetName(), QString("Assets"));
  QCOMPARE(assets->GetObjID(), qint64(0x20));
  QCOMPARE(assets->GetObjContainerID(), qint64(0x10));
  // No line declares the container &h10, so the search for enclosing modules ends at once and the
  // namespace is empty.
  QCOMPARE(assets->GetNamespace(), QString());
}

// Both lines of an id become elements; what they contain takes its namespace
// from the first.
void ProjectReaderTest::duplicateObjectIDs() {
  ProjectFolder folder;
  folder.write("First.xojo_code", QString("#tag Module\nModule First\nEnd Module\n#tag EndModule\n"));
  folder.write("Second.xojo_code", QString("#tag Module\nModule Second\nEnd Module\n#tag EndModule\n"));
  folder.write("Inside.xojo_code", kClassFile);
  const auto project = folder.read(
      "Module=First;First.xojo_code;&h7;&h0\n"
      "Module=Second;Second.xojo_code;&h7;&h0\n"
      "Class=Inside;Inside.xojo_code;&h8;&h7\n");
  QCOMPARE(namesOf(*project), QStringList({"First", "Second", "Item"}));
  QCOMPARE(project->GetElement(3)->GetNamespace(), QString("First"));
  // A lookup by id also answers with the first of the two lines.
  QCOMPARE(project->GetElementWithObjID(7)->GetName(), QString("First"));
}

void ProjectReaderTest::circularContainers() {
  ProjectFolder folder;
  folder.write("Inside.xojo_code", kClassFile);
  // Module 7 names itself as its container. Its own file is missing, but its line still takes part
  // in the hierarchy, so finding the namespace of Inside runs into the circle. The exception
  // leaves read instead of becoming a recorded problem.
  QVERIFY_THROWS_EXCEPTION(HierarchyLoopException, folder.read("Module=Loop;Loop.xojo_code;&h7;&h7\n"
                                                               "Class=Inside;Inside.xojo_code;&h8;&h7\n"));
  // Folders in a circle with no read item inside are never walked.
  const auto folders = folder.read("Folder=A;A;&h1;&h2\nFolder=B;B;&h2;&h1\n");
  QCOMPARE(folders->CountElements(), qint64(2));
}

void ProjectReaderTest::infoModules() {
  ProjectFolder folder;
  folder.write("Info1.xojo_code", QString("#tag Module\nProtected Module zob_Info\n"
                                          "\t#tag Note, Name = First\n\t\tfrom the first\n\t#tag EndNote\n"
                                          "End Module\n#tag EndModule\n"));
  folder.write("Info2.xojo_code", QString("#tag Module\nProtected Module zob_Info\n"
                                          "\t#tag Note, Name = Second\n\t\tfrom the second\n\t#tag EndNote\n"
                                          "End Module\n#tag EndModule\n"));
  // The first two lines are info modules at the top level, the second with its name in other case.
  // The third module has the same name but lies in the folder with id 3.
  const auto two = folder.read(
      "Module=zob_Info;Info1.xojo_code;&h1;&h0\n"
      "Module=ZOB_INFO;Info2.xojo_code;&h2;&h0\n"
      "Folder=Docs;Docs;&h3;&h0\n"
      "Module=zob_Info;Info2.xojo_code;&h4;&h3\n");
  QVERIFY(!two->HadProcessingError());
  // The first info module wins and the pages of the second are not added to it: one page, named
  // First.
  QCOMPARE(two->InfoModule()->CountPages(), qint64(1));
  QCOMPARE(two->InfoModule()->Pages().first()->GetName(), QString("First"));
  // The module inside a folder is an ordinary module; the two top-level ones
  // are not elements.
  QCOMPARE(namesOf(*two), QStringList({"Docs", "zob_Info"}));
  // The file is the same as for the second line, so the container alone decides which type is
  // made.
  QVERIFY(!std::dynamic_pointer_cast<zobInfoModule>(two->GetElement(2)));
  QVERIFY(std::dynamic_pointer_cast<rbModule>(two->GetElement(2)));
  QCOMPARE(two->GetElement(2)->GetObjID(), qint64(4));
}

void ProjectReaderTest::lookups() {
  ProjectFolder folder;
  folder.write("Item.xojo_code", kClassFile);
  // The id abc is no number and becomes 0. The folder and the last class share id 3.
  const auto project = folder.read(
      "Class=NoID;Item.xojo_code;abc;&h0\n"
      "Folder=Docs;Docs;&h3;&h0\n"
      "Class=Again;Item.xojo_code;&h3;&h0\n");
  QCOMPARE(project->CountElements(), qint64(3));
  // Positions outside 1 to 3 give a null pointer, not an exception.
  QVERIFY(!project->GetElement(0));
  QVERIFY(!project->GetElement(4));
  QCOMPARE(project->GetElement(1)->GetObjID(), qint64(0));
  // An id of 0 is never found, although the first element has it, since 0 stands for no id and for
  // the top level.
  QVERIFY(!project->GetElementWithObjID(0));
  QVERIFY(std::dynamic_pointer_cast<rbFolder>(project->GetElementWithObjID(3)));
  QVERIFY(!project->GetElementWithObjID(99));
}

ZOB_REGISTER_TEST(ProjectReaderTest)
#include "tst_xojoProject.moc"
