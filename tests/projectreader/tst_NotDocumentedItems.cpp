/*
 * Manifest lines and item files are written to a temporary project folder, or a fixture is opened;
 * the reader runs over them, and its list of items left without an element is compared with the
 * expected one. Listed turns that list into plain strings, so one comparison covers names, type
 * words, reasons, order and count together. The data rows take one manifest line at a time, and a
 * larger manifest then checks how several items and modules combine. The remaining tests read two
 * fixtures and check the text form in which a listed item is stored.
 */
#include "ProjectFolder.h"
#include "support/TestRegistry.h"

#include "elements/rbElement.h"
#include "model/ItemTypeCodes.h"
#include "model/NotDocumentedItem.h"
#include "model/rbSubElement.h"
#include "projectreader/kova_FileProcessing.h"

#include <QtTest>

using namespace kova_XojoProjectProcessing;

namespace {

// The rows that write a file all write this valid class text, so a refusal comes from the
// extension or the type word and not from the contents.
const QString kClassFile = classFile(QStringLiteral("Protected Class Item"));

// "name|kind|reason", one per listed item, in list order.
QStringList Listed(const xojoProject_Core& project) {
  QStringList listed;
  for (const NotDocumentedItem& item : project.NotDocumented())
    listed.append(item.Name() + u'|' + item.Kind() + u'|' + item.Reason());
  return listed;
}

// The folder and the manifest must share the fixture's name: "MobileScreens" gives
// MobileScreens/MobileScreens.xojo_project below the fixtures folder. The manifest's parent goes
// along as the project folder.
xojoProject ReadFixture(const QString& name) {
  const FileLocation manifest(QStringLiteral(ZOBRIN_FIXTURES_DIR "/") + name + u'/' + name + ".xojo_project");
  return xojoProject(kova_FileProcessing::LoadTextFileContents(manifest).toQString(), manifest.parent());
}

}  // namespace

// The manifest items the reader gives no element: each is listed once, with
// the manifest's type word and why; items that hold no declarations are not.
class NotDocumentedItemsTest : public QObject {
  Q_OBJECT

 private slots:
  void reasons_data();
  void reasons();
  void manifestOrderAndModules();
  void completeReferenceFixture();
  void mobileScreensAreReadAsWindows();
  void storedContentsRoundTrip();
};

// An empty "listed" column means the item must go unreported, and an empty "file" column means
// nothing is written for the item's path.
void NotDocumentedItemsTest::reasons_data() {
  QTest::addColumn<QString>("line");
  QTest::addColumn<QString>("file");  // written with a class text when not empty
  QTest::addColumn<QStringList>("listed");
  QTest::newRow("binary") << "Class=Packed;Packed.xojo_binary_code;&h1;&h0;false"
                          << "Packed.xojo_binary_code" << QStringList{"Packed|Class|binary item format"};
  // The reason must be the same as in the row above, so the extension has to be compared without
  // regard to case.
  QTest::newRow("binary, extension in capitals")
      << "Class=Packed;Packed.XOJO_BINARY_CODE;&h1;&h0;false" << "Packed.XOJO_BINARY_CODE"
      << QStringList{"Packed|Class|binary item format"};
  QTest::newRow("XML") << "Module=Archive;Archive.xojo_xml_code;&h1;&h0;false"
                       << "Archive.xojo_xml_code" << QStringList{"Archive|Module|XML item format"};
  QTest::newRow("missing file") << "Class=Ghost;Ghost.xojo_code;&h1;&h0;false" << ""
                                << QStringList{"Ghost|Class|file missing"};
  // The test makes a folder named Sub before each read, so this path exists. It is still reported
  // as a missing file, because only a file counts.
  QTest::newRow("path names a folder") << "Class=Sub;Sub;&h1;&h0;false" << ""
                                       << QStringList{"Sub|Class|file missing"};
  // The file is there and holds a readable class, so the extension alone decides.
  QTest::newRow("other extension") << "Interface=Text;Text.txt;&h1;&h0;false" << "Text.txt"
                                   << QStringList{"Text|Interface|file format not read"};
  QTest::newRow("no extension") << "Class=NoDot;NoDot;&h1;&h0;false" << "NoDot"
                                << QStringList{"NoDot|Class|file format not read"};
  // No file is written here, yet the reason is the item kind and not "file missing": the type word
  // is judged before the file is looked for.
  QTest::newRow("report") << "Report=Sales;Sales.xojo_report;&h1;&h0;false" << ""
                          << QStringList{"Sales|Report|item kind not read"};
  // A .xojo_window file with this extension exists, so the unknown type word alone keeps the item
  // from being read.
  QTest::newRow("container under a word of its own")
      << "DesktopContainer=Toolbox;Toolbox.xojo_window;&h1;&h0;false" << "Toolbox.xojo_window"
      << QStringList{"Toolbox|DesktopContainer|item kind not read"};
  // For this row and the ones down to the folder, no item file exists either, and still nothing is
  // listed. These type words are passed over without a missing file being reported.
  QTest::newRow("picture") << "Picture=Logo;Logo.png;&h1;&h0;false" << "" << QStringList();
  QTest::newRow("menu bar") << "MenuBar=MainMenuBar;MainMenuBar.xojo_menu;&h1;&h0;false" << "" << QStringList();
  QTest::newRow("toolbar") << "Toolbar=Tools;Tools.xojo_toolbar;&h1;&h0;false" << "" << QStringList();
  // The path ends in .xojo_code, an extension that is read for a class; the type word keeps the
  // item out all the same.
  QTest::newRow("build steps") << "BuildSteps=Build Automation;Build Automation.xojo_code;&h1;&h0;false" << ""
                               << QStringList();
  QTest::newRow("file types") << "FileTypes=Documents;Documents.xojo_filetypeset;&h1;&h0;false" << ""
                              << QStringList();
  QTest::newRow("folder") << "Folder=Assets;Assets;&h1;&h0;false" << "" << QStringList();
  // The list is empty here for the opposite reason: the item did get its element.
  QTest::newRow("read class") << "Class=Item;Item.xojo_code;&h1;&h0;false" << "Item.xojo_code" << QStringList();
}

void NotDocumentedItemsTest::reasons() {
  QFETCH(QString, line);
  QFETCH(QString, file);
  ProjectFolder folder;
  folder.makeFolder("Sub");
  // Skipping the write is what leaves the file missing in the rows that expect it to be.
  if (!file.isEmpty()) folder.write(file, kClassFile);
  const auto project = folder.read(line + u'\n');
  QTEST(Listed(*project), "listed");
}

// One list in manifest order whatever the reason, a name with the modules
// around it, a file that gives no element listed beside its problem texts,
// and the problem texts unchanged.
void NotDocumentedItemsTest::manifestOrderAndModules() {
  ProjectFolder folder;
  folder.write("Kit.xojo_code", QString("#tag Module\nProtected Module Kit\nEnd Module\n#tag EndModule\n"));
  folder.write("Kit/Packed.xojo_binary_code", QByteArray("binary"));
  // The manifest below calls this item a Window, but the file holds a menu. It therefore opens and
  // is read without yielding an element, a different case from a missing file.
  folder.write("Menu.xojo_menu", QString("#tag Menu\nBegin Menu Menu\nEnd\n#tag EndMenu\n"));
  folder.write("Item.xojo_code", kClassFile);
  // The first number on a line is the item's own and the second its container's. Packed and Sales
  // both give &h2, which is Kit, so they are listed as Kit.Packed and Kit.Sales, while &h0 leaves
  // a name without a prefix.
  const auto project = folder.read(
      "Class=Ghost;Ghost.xojo_code;&h1;&h0;false\n"
      "Module=Kit;Kit.xojo_code;&h2;&h0;false\n"
      "Class=Packed;Kit/Packed.xojo_binary_code;&h3;&h2;false\n"
      "Window=Menu;Menu.xojo_menu;&h4;&h0;false\n"
      "Class=Item;Item.xojo_code;&h5;&h0;false\n"
      "Report=Sales;Sales.xojo_report;&h6;&h2;false\n");
  // Sales stays last although Item, which was read, stands between it and Menu. Grouping by reason
  // or by module would break this order.
  QCOMPARE(Listed(*project), QStringList({"Ghost|Class|file missing", "Kit.Packed|Class|binary item format",
                                          "Menu|Window|no element in the file", "Kit.Sales|Report|item kind not read"}));
  // Only two of the four listed items have a problem text. The missing file appears with its
  // manifest path, the file without an element with its full native path; a binary item and an
  // unread kind are no errors.
  QCOMPARE(project->ProcessingErrors("\n"),
           "Problem loading file: Ghost.xojo_code\nProblem extracting element from file: " +
               folder.nativePath("Menu.xojo_menu"));
  // The skipped file is given by its bare name, without the Kit/ folder from the manifest.
  QCOMPARE(project->CopySkippedExternalFiles(), QStringList{"Packed.xojo_binary_code"});
  // The two elements are Kit and Item.
  QCOMPARE(project->CountElements(), qint64(2));
}

void NotDocumentedItemsTest::completeReferenceFixture() {
  const xojoProject project = ReadFixture("CompleteReference");
  QCOMPARE(Listed(project), QStringList({"LegacyCanvas|Class|binary item format", "Archive|Class|XML item format",
                                         "Ghost|Class|file missing"}));
  // Taking the first entry needs a list that is not empty, which the comparison above has already
  // established.
  QCOMPARE(project.NotDocumented().at(0).FileName(), QString("LegacyCanvas.xojo_binary_code"));
}

// An iOS view and a mobile screen are documented as windows: the "Begin"
// line's kind is the superclass, the WindowCode section gives the members,
// and the control's event handlers and the view behaviour are not members.
// The launch screen layout holds no code and is not listed.
void NotDocumentedItemsTest::mobileScreensAreReadAsWindows() {
  const xojoProject project = ReadFixture("MobileScreens");
  QVERIFY2(!project.HadProcessingError(), qPrintable(project.ProcessingErrors("\n")));
  QVERIFY(project.NotDocumented().isEmpty());
  QCOMPARE(project.CountElements(), qint64(3));
  // Element indexes start at 1. The fixture's first element is counted above but not looked at
  // here; the two screens follow it at 2 and 3.
  const struct {
    qint64 index1;
    const char* name;
    const char* superclass;
  } screens[] = {{2, "FirstView", "iosView"}, {3, "SecondScreen", "MobileScreen"}};
  for (const auto& screen : screens) {
    const auto element = std::dynamic_pointer_cast<rbElement>(project.GetElement(screen.index1));
    // The cast gives null for an element of another class, so this check has to come before the
    // calls below.
    QVERIFY(element);
    QCOMPARE(element->GetTypeID(), qint64(ElementType::Window));
    QCOMPARE(element->GetName(), QString(screen.name));
    QCOMPARE(element->GetSuperClass(), QString(screen.superclass));
    // The exact count is what shows that nothing else slipped in; the two name checks alone would
    // also pass with extra members after them.
    QCOMPARE(element->CountSubElements(), qint64(2));
    QCOMPARE(element->GetSubElement(MemberType::Method, 1)->GetName(), QString("ShowGreeting"));
    QCOMPARE(element->GetSubElement(MemberType::Property, 1)->GetName(), QString("TapCount"));
  }
}

void NotDocumentedItemsTest::storedContentsRoundTrip() {
  // The name is kept apart from the contents, which hold only the type word and the reason, joined
  // by a semicolon. FromRow needs both parts to rebuild an equal item.
  const NotDocumentedItem item("Kit.Packed", "Class", NotDocumentedItem::BinaryFormat());
  QCOMPARE(item.StoredContents(), QString("Class;binary item format"));
  QVERIFY(NotDocumentedItem::FromRow(item.Name(), item.StoredContents()) == item);
  // The short name drops the module prefix: "Kit.Packed" becomes "Packed".
  QCOMPARE(item.ShortName(), QString("Packed"));
  QCOMPARE(item.Description(), QString("Class, binary item format"));
  // A contents text without its separator is read as a reason alone.
  QCOMPARE(NotDocumentedItem::FromRow("A", "file missing").Reason(), QString("file missing"));
}

ZOB_REGISTER_TEST(NotDocumentedItemsTest)
#include "tst_NotDocumentedItems.moc"
