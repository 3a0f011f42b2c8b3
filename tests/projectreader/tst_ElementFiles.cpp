/*
 * Writes small projects into temporary folders, reads them back and checks the element kind, the
 * header fields, the recorded problems and the amount of work done; one test reads a sample
 * project from the fixtures folder instead. Qt Test calls a slot ending in _data first and then
 * runs the slot of the same name once for each row, with QFETCH or QTEST picking columns by name,
 * so a renamed column must change in both. Item files have to be written before the manifest is
 * read. The temporary folders live inside a single slot or helper call, so no rows share files.
 */
#include "ProjectFolder.h"
#include "support/TestRegistry.h"
#include "support/ThreadCpuTime.h"
#include "support/WorkSteps.h"

#include "elements/rbClass.h"
#include "elements/rbContainerControl.h"
#include "elements/rbFolder.h"
#include "elements/rbInterface.h"
#include "elements/rbModule.h"
#include "elements/rbWebContainer.h"
#include "elements/rbWebDialog.h"
#include "elements/rbWebPage.h"
#include "elements/rbWindow.h"
#include "model/ModelExceptions.h"
#include "elements/zobInfoModule.h"
#include "platform/KillableThread.h"

#include <QtTest>
#include <typeinfo>

using namespace kova_XojoProjectProcessing;

// Item files: the element kind chosen from the kind word and the header
// block, and the elements of the sample project.
class ElementFilesTest : public QObject {
  Q_OBJECT

 private slots:
  void kindRecognition_data();
  void kindRecognition();
  void infoModuleNeedsTopLevelName_data();
  void infoModuleNeedsTopLevelName();
  void lineEndsAndByteOrderMark_data();
  void lineEndsAndByteOrderMark();
  void windowsWithoutCodeSectionEndTheRead_data();
  void windowsWithoutCodeSectionEndTheRead();
  void windowParameters_data();
  void windowParameters();
  void attributeClauseBeforeTheDeclaration_data();
  void attributeClauseBeforeTheDeclaration();
  void sampleProject_data();
  void sampleProject();
  void manyFilesReadInLinearTime();
};

namespace {

// Begins and ends with a line end because windowFile puts it directly between "#tag WindowCode"
// and "#tag EndWindowCode"; without these the markers would run into the code on one line.
const QString kCode = QStringLiteral("\n\t#tag Event\n\t\tSub Opening()\n\t#tag EndEvent\n");

// The element type code read from one item file listed under the given
// manifest type word; 0 when the file gave no element.
qint64 typeCodeOf(const QString& manifestType, const QByteArray& fileBytes, QStringList* problems = nullptr) {
  // Declared before the project, so the project is destroyed first and the folder with its files
  // goes last.
  ProjectFolder folder;
  folder.write("Item.xojo_code", fileBytes);
  // The manifest line holds type word, name, file, the item's own ID and its container's ID. Here
  // the item is number 1, and &h0 puts it at the top level, outside any container.
  const auto project = folder.read(manifestType + "=Item;Item.xojo_code;&h1;&h0\n");
  // The list is filled only when there was an error, because splitting an empty string gives a
  // list with one empty entry, and a clean read would then look like one problem.
  if (problems != nullptr)
    *problems = project->HadProcessingError() ? project->ProcessingErrors("\n").split(u'\n') : QStringList();
  // Elements are numbered from 1. A count other than one also ends up as 0, so a file that gave
  // two elements would not pass for a recognised one.
  return project->CountElements() == 1 ? project->GetElement(1)->GetTypeID() : 0;
}

}  // namespace

// The type codes used in this file are 1 class, 2 interface, 3 module, 4 window, 6 container
// control, 8 web page, 9 web dialog and 10 web container. A 0 means that no element is expected.
void ElementFilesTest::kindRecognition_data() {
  QTest::addColumn<QString>("manifestType");
  QTest::addColumn<QString>("text");
  QTest::addColumn<qint64>("typeCode");

  // Case does not matter in the #tag line, but spacing does: the next two rows add one blank
  // before or after the kind word and expect no element.
  QTest::newRow("class in capitals") << "Class" << "#TAG CLASS\nClass Foo\nEnd Class\n" << qint64(1);
  QTest::newRow("two blanks before the kind word") << "Class" << "#tag  Class\nClass Foo\n" << qint64(0);
  QTest::newRow("a blank after the kind word") << "Class" << "#tag Class \nClass Foo\n" << qint64(0);
  // A #tag that stands behind other text on its line must not keep the item from being read as a
  // class.
  QTest::newRow("first #tag in mid-line") << "Class" << "a = 1 #tag Class\n#tag Class\nClass Foo\n" << qint64(1);
  QTest::newRow("module") << "Module" << "#tag Module\nModule Foo\nEnd Module\n" << qint64(3);
  QTest::newRow("interface") << "Interface" << "#tag Interface\nInterface Foo\n" << qint64(2);
  // The manifest lists this item as a window, yet the file's own kind word is Menu, which gives no
  // element; the unknown word Report in the next row ends the same way.
  QTest::newRow("menu") << "Window" << "#tag Menu\nBegin Menu Foo\nEnd\n" << qint64(0);
  QTest::newRow("unknown kind word") << "Class" << "#tag Report\nBegin Report Foo\nEnd\n" << qint64(0);
  QTest::newRow("no #tag at all") << "Class" << "Class Foo\n" << qint64(0);
  // Listed under a web type word but holding a class: the kind word inside the file decides, so
  // this and the next row give 1.
  QTest::newRow("listed as WebView") << "WebView" << "#tag Class\nClass Foo\n" << qint64(1);
  QTest::newRow("listed as WebSession") << "WebSession" << "#tag Class\nClass Foo\n" << qint64(1);

  QTest::newRow("window: Composite") << "Window" << windowFile("Window", "Begin Window W", "   Composite = False\n", kCode)
                                     << qint64(4);
  // The header key is enough even when nothing follows the equals sign.
  QTest::newRow("window: Title with no value")
      << "Window" << windowFile("Window", "Begin Window W", "   Title =\n", kCode) << qint64(4);
  // The key is in lower case here, since header keys are matched without regard to case.
  QTest::newRow("window: CloseButton") << "Window"
                                       << windowFile("Window", "Begin Window W", "   closebutton = True\n", kCode)
                                       << qint64(4);
  // The window's own header line is only Width; the Title line belongs to the label nested in it,
  // and the item must still come out as a window.
  QTest::newRow("window: Title only in a control")
      << "Window"
      << windowFile("Window", "Begin Window W", "   Width = 10\n   Begin Label L\n      Title = \"x\"\n   End\n", kCode)
      << qint64(4);
  QTest::newRow("container control") << "Window" << windowFile("Window", "Begin ContainerControl C", "   Width = 10\n", kCode)
                                     << qint64(6);
  // The newer type words and Begin words lead to the same codes as the older ones: DesktopWindow
  // gives 4 like Window, and DesktopContainer in the row below gives 6 like ContainerControl.
  QTest::newRow("current IDE: desktop window")
      << "DesktopWindow" << windowFile("DesktopWindow", "Begin DesktopWindow W", "   Title = \"W\"\n", kCode)
      << qint64(4);
  QTest::newRow("current IDE: desktop container")
      << "DesktopWindow" << windowFile("DesktopWindow", "Begin DesktopContainer C", "   Width = 10\n", kCode)
      << qint64(6);
  // An End directly after the Begin line does not close the header by itself. Here the End after
  // the Title line closes it and a window is read; the next row has no such second End, so the
  // item gives no element.
  QTest::newRow("window: empty header closed by a later End")
      << "Window" << "#tag Window\nBegin Window W\nEnd\n   Title = 1\nEnd\n#tag WindowCode" + kCode + "#tag EndWindowCode\n"
      << qint64(4);
  QTest::newRow("window: empty header, no later End")
      << "Window" << "#tag Window\nBegin Window W\nEnd\n#tag WindowCode" + kCode + "#tag EndWindowCode\n" << qint64(0);
  QTest::newRow("window: no Begin line") << "Window" << "#tag Window\nTitle = 1\nEnd\n" << qint64(0);

  // Pages, dialogs and containers share the kind word WebPage, so the Begin line and the header
  // lines have to tell them apart as 8, 9 and 10. Type appears both in this page row and in a
  // dialog row below, and so cannot settle the kind alone.
  QTest::newRow("web page: IsImplicitInstance and Type")
      << "WebView" << windowFile("WebPage", "Begin WebPage P", "   Type = 1\n   IsImplicitInstance = False\n", kCode)
      << qint64(8);
  QTest::newRow("web page: ImplicitInstance")
      << "WebView" << windowFile("WebPage", "Begin WebPage P", "   ImplicitInstance = True\n", kCode) << qint64(8);
  QTest::newRow("web dialog: Resizable")
      << "WebView" << windowFile("WebPage", "Begin WebDialog D", "   Resizable = False\n", kCode) << qint64(9);
  QTest::newRow("web dialog: Type") << "WebView" << windowFile("WebPage", "Begin WebDialog D", "   Type = 2\n", kCode)
                                    << qint64(9);
  QTest::newRow("web container") << "WebView" << windowFile("WebPage", "Begin WebContainer C", "   Width = 1\n", kCode)
                                 << qint64(10);
}

void ElementFilesTest::kindRecognition() {
  QFETCH(QString, manifestType);
  QFETCH(QString, text);
  QFETCH(qint64, typeCode);
  QStringList problems;
  QCOMPARE(typeCodeOf(manifestType, text.toUtf8(), &problems), typeCode);
  // A file that gives no element is reported by the reader, not by the
  // element reader.
  QCOMPARE(problems.size(), typeCode == 0 ? 1 : 0);
}

void ElementFilesTest::infoModuleNeedsTopLevelName_data() {
  QTest::addColumn<QString>("manifestName");
  QTest::addColumn<QString>("containerID");
  QTest::addColumn<bool>("isInfoModule");
  // The name is compared without regard to case, but the container must be &h0. The second row
  // fails on the container alone, the third on one extra character in the name.
  QTest::newRow("top level, other case") << "ZOB_INFO" << "&h0" << true;
  QTest::newRow("inside a container") << "zob_Info" << "&h9" << false;
  QTest::newRow("other name") << "zob_Info2" << "&h0" << false;
}

// The manifest name and container decide; the name in the file does not.
void ElementFilesTest::infoModuleNeedsTopLevelName() {
  QFETCH(QString, manifestName);
  QFETCH(QString, containerID);
  QFETCH(bool, isInfoModule);
  ProjectFolder folder;
  // The module's name in the file differs from all the manifest names, so the name found later
  // shows whether this file became the info module.
  folder.write("Info.xojo_code", QString("#tag Module\nProtected Module Anything\nEnd Module\n#tag EndModule\n"));
  const auto project = folder.read("Module=" + manifestName + ";Info.xojo_code;&h1;" + containerID + "\n");
  // The info module is kept out of the element list: a match leaves the list empty, otherwise the
  // item counts as an ordinary element.
  QCOMPARE(project->CountElements(), qint64(isInfoModule ? 0 : 1));
  // InfoModule() gives an object in both cases. When no item qualified it carries the name
  // zob_Info, so that name means here that the file was not used.
  QCOMPARE(project->InfoModule()->GetName(), isInfoModule ? QString("Anything") : QString("zob_Info"));
  // Element 1 exists only in this case. Comparing typeid through a reference checks the exact
  // class of the object, where a dynamic cast would also accept a class derived from rbModule.
  if (!isInfoModule) {
    const auto& element = *project->GetElement(1);
    QCOMPARE(typeid(element), typeid(rbModule));
  }
}

void ElementFilesTest::lineEndsAndByteOrderMark_data() {
  QTest::addColumn<QByteArray>("bytes");
  // The other three rows are derived from this text, so they differ from it in line ends or
  // leading bytes only and must give the same name, superclass and interfaces.
  const QByteArray lf = "#tag Class\nProtected Class Foo\nInherits Bar\nImplements A, B\n"
                        "End Class\n#tag EndClass\n";
  QByteArray cr = lf;
  cr.replace('\n', '\r');
  QByteArray crlf = lf;
  crlf.replace("\n", "\r\n");
  QTest::newRow("LF") << lf;
  QTest::newRow("CR only") << cr;
  QTest::newRow("CR LF") << crlf;
  QTest::newRow("byte-order mark") << QByteArray("\xEF\xBB\xBF") + lf;
}

void ElementFilesTest::lineEndsAndByteOrderMark() {
  QFETCH(QByteArray, bytes);
  ProjectFolder folder;
  folder.write("Foo.xojo_code", bytes);
  const auto project = folder.read("Class=Foo;Foo.xojo_code;&h1;&h0\n");
  QCOMPARE(project->CountElements(), qint64(1));
  const auto foo = std::dynamic_pointer_cast<rbClass>(project->GetElement(1));
  QVERIFY(foo);
  QCOMPARE(foo->GetName(), QString("Foo"));
  QCOMPARE(foo->GetSuperClass(), QString("Bar"));
  // The file says "A, B"; the blank after the comma is dropped in the stored list.
  QCOMPARE(foo->GetInterfaces(), QString("A,B"));
}

void ElementFilesTest::windowsWithoutCodeSectionEndTheRead_data() {
  QTest::addColumn<QString>("text");
  // The header is complete and properly closed, so what ends the read in these rows is the code
  // section: absent, without its end marker, or with not even a line end between its markers.
  const QString header = "#tag Window\nBegin Window W\n   Title = 1\nEnd\n#tag EndWindow\n";
  QTest::newRow("no code section") << header + "#tag Events B\n#tag EndEvents\n";
  QTest::newRow("no end marker") << header + "#tag WindowCode\n\t#tag Method, Flags = &h0\n\t#tag EndMethod\n";
  QTest::newRow("nothing between the markers") << header + "#tag WindowCode#tag EndWindowCode\n";
}

void ElementFilesTest::windowsWithoutCodeSectionEndTheRead() {
  QFETCH(QString, text);
  ProjectFolder folder;
  folder.write("W.xojo_window", text);
  folder.write("Later.xojo_code", classFile("Class Later"));
  // An unknown kind word is recorded as a problem and the read goes on, but this failure leaves
  // the read as an exception. No project comes back, not even one holding the well-formed class
  // listed second.
  QVERIFY_THROWS_EXCEPTION(zoProjectParsingException, folder.read("Window=W;W.xojo_window;&h1;&h0\n"
                                                                  "Class=Later;Later.xojo_code;&h2;&h0\n"));
}

void ElementFilesTest::windowParameters_data() {
  QTest::addColumn<QString>("header");
  QTest::addColumn<QStringList>("keysAndValues");
  // Blanks around key and value are removed, while the quotes stay part of the value.
  QTest::newRow("trimmed key and value") << "  Title   =   \"Main\"  \n" << QStringList({"Title", "\"Main\""});
  QTest::newRow("empty value") << "Title =\n" << QStringList({"Title", ""});
  // Both lines address one entry because keys ignore case: the value becomes 2, and the key keeps
  // the spelling Width from the first line.
  QTest::newRow("later line wins, first spelling kept") << "Width = 1\nWIDTH = 2\n" << QStringList({"Width", "2"});
  // A line counts only with exactly one equals sign. "Caption = a=b" has two, so it is skipped as
  // a whole and not split at the first.
  QTest::newRow("two = give no key") << "Caption = a=b\n" << QStringList();
  QTest::newRow("blank key") << "   = 5\n" << QStringList();
  QTest::newRow("Begin and End lines") << "Begin Label L\nEnd\n" << QStringList();
}

void ElementFilesTest::windowParameters() {
  QFETCH(QString, header);
  QFETCH(QStringList, keysAndValues);
  const CIDictionary<QString> parameters = xojoProject::ExtractWindowParameters(header);
  QStringList flat;
  // Flattened to key, value, key, value so that one comparison covers spelling, values and number
  // of entries. The rows expect at most one key, so the order of the dictionary plays no part.
  for (const auto& [key, value] : parameters) flat << key << value;
  QCOMPARE(flat, keysAndValues);
  // Looks the key up in capitals to show that the lookup ignores case as well. The check is
  // guarded because first() must not be called on an empty list.
  if (!keysAndValues.isEmpty()) QVERIFY(parameters.hasKey(keysAndValues.first().toUpper()));
}

void ElementFilesTest::attributeClauseBeforeTheDeclaration_data() {
  // The item's text, "@" marking where its declaration line begins.
  QTest::addColumn<QString>("manifestType");
  QTest::addColumn<QString>("text");
  QTest::addColumn<qint64>("typeCode");
  QTest::addColumn<QString>("name");
  QTest::addColumn<QString>("scope");
  QTest::addColumn<QString>("superclass");
  QTest::addColumn<QString>("interfaces");

  // The scope word is translated: Protected reads as Public, Private stays Private, and a
  // declaration without a scope word, like the next row and the Begin lines further down, reads as
  // Global.
  QTest::newRow("class") << "Class" << classFile("@Protected Class Picture", "Inherits Canvas\nImplements A, B\n")
                         << qint64(1) << "Picture" << "Public" << "Canvas" << "A,B";
  QTest::newRow("class without a scope word") << "Class" << classFile("@Class Picture") << qint64(1) << "Picture"
                                              << "Global" << "" << "";
  // The class name is the same word that opens an attribute clause, so a reader that merely
  // searched for the word would take the name for a clause.
  QTest::newRow("private class named Attributes")
      << "Class" << classFile("@Private Class Attributes") << qint64(1) << "Attributes" << "Private" << "" << "";
  QTest::newRow("interface") << "Interface" << "#tag Interface\n@Protected Interface Drawable\nEnd Interface\n"
                             << qint64(2) << "Drawable" << "Public" << "" << "";
  QTest::newRow("module") << "Module" << "#tag Module\n@Private Module Tools\nEnd Module\n#tag EndModule\n"
                          << qint64(3) << "Tools" << "Private" << "" << "";
  // For window-like items the superclass is the word after Begin, and the interfaces come from the
  // Implements part of that same line.
  QTest::newRow("window") << "Window"
                          << windowFile("Window", "@Begin Window Main Implements Drawable, Printable",
                                        "   Title = \"Main\"\n", kCode)
                          << qint64(4) << "Main" << "Global" << "Window" << "Drawable,Printable";
  QTest::newRow("container control") << "DesktopWindow"
                                     << windowFile("DesktopWindow", "@Begin DesktopContainer Bar", "   Width = 10\n",
                                                   kCode)
                                     << qint64(6) << "Bar" << "Global" << "DesktopContainer" << "";
  QTest::newRow("web page") << "WebView"
                            << windowFile("WebPage", "@Begin WebPage Home", "   ImplicitInstance = True\n", kCode)
                            << qint64(8) << "Home" << "Global" << "WebPage" << "";
  QTest::newRow("web dialog") << "WebView" << windowFile("WebPage", "@Begin WebDialog Ask", "   Type = 2\n", kCode)
                              << qint64(9) << "Ask" << "Global" << "WebDialog" << "";
  QTest::newRow("web container") << "WebView"
                                 << windowFile("WebPage", "@Begin WebContainer Panel", "   Width = 1\n", kCode)
                                 << qint64(10) << "Panel" << "Global" << "WebContainer" << "";
}

// Each item reads the same with and without an attribute clause in front of
// its declaration line, read inside a module so that the scope word counts.
void ElementFilesTest::attributeClauseBeforeTheDeclaration() {
  QFETCH(QString, manifestType);
  QFETCH(QString, text);
  QFETCH(qint64, typeCode);
  QFETCH(QString, name);
  QFETCH(QString, scope);
  QFETCH(QString, superclass);
  QFETCH(QString, interfaces);
  // Joined into one list so that a single comparison covers the five values and the failure
  // message can print them together.
  const QStringList expected = {QString::number(typeCode), name, scope, superclass, interfaces};
  // Each clause with the attributes the item keeps of it.
  const std::pair<QString, QString> clauses[] = {
      {"", ""},
      {"Attributes ( \"needs refinement\" ) ", "\"needs refinement\""},
      {"Attributes( Hidden ) ", "Hidden"},
      {"Attributes ( a, b = \"x)y\" ) ", "a, b = \"x)y\""},  // a ")" in a quoted value does not close the clause
      {"Attributes(Note = \"say \"\"(hi\"\"\", Hidden)\t", "Note = \"say \"\"(hi\"\"\", Hidden"},
      {"Attributes\t(Hidden)", "Hidden"},
      // The IDE's own forms: a blank or a tab in front of the clause.
      {" Attributes ( unfinished ) ", "unfinished"},
      {"\tAttributes ( Hidden, Deprecated = \"ScrollView\", Note = \"kept for (older) projects\" ) ",
       "Hidden, Deprecated = \"ScrollView\", Note = \"kept for (older) projects\""},
      {" \t", ""},
  };
  // All clauses run within one data row, each with a fresh folder. The first, empty one removes
  // the "@" and gives the plain declaration; the last is only a blank and a tab, which must leave
  // the attribute text empty.
  for (const auto& [clause, attributes] : clauses) {
    ProjectFolder folder;
    folder.write("Outer.xojo_code", QString("#tag Module\nProtected Module Outer\nEnd Module\n#tag EndModule\n"));
    // Works on a copy, because replace changes the string in place and the next clause needs the
    // "@" again.
    folder.write("Item.xojo_code", QString(text).replace(u'@', clause));
    // The item's container ID &h1 is the ID of Outer, which places it inside that module. Outer
    // has to be listed too, so the project holds two elements and the item is fetched by its own
    // ID 2.
    const auto project =
        folder.read("Module=Outer;Outer.xojo_code;&h1;&h0\n" + manifestType + "=Item;Item.xojo_code;&h2;&h1\n");
    const auto element = std::dynamic_pointer_cast<rbElement>(project->GetElementWithObjID(2));
    // The message names the clause, since the row name alone would not tell which pass of the loop
    // failed.
    QVERIFY2(element, qPrintable("no element with \"" + clause + "\""));
    const QStringList read = {QString::number(element->GetTypeID()), element->GetName(), element->GetScope(),
                              element->GetSuperClass(), element->GetInterfaces()};
    QVERIFY2(read == expected, qPrintable("with \"" + clause + "\": " + read.join(" | ")));
    // The text between the outer parentheses is kept with its ends trimmed and its inside
    // untouched: " Attributes ( unfinished ) " gives "unfinished", and doubled quotes stay
    // doubled.
    QCOMPARE(element->GetAttributeText(), attributes);
  }
}

// The kind column holds typeid names. Their spelling depends on the compiler, but both sides of
// the comparison come from the same program, so they can be compared.
void ElementFilesTest::sampleProject_data() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<QString>("kind");
  QTest::addColumn<qint64>("typeCode");
  QTest::addColumn<QString>("nameSpace");
  QTest::addColumn<QString>("scope");
  QTest::addColumn<QString>("superclass");
  QTest::addColumn<QString>("interfaces");
  QTest::addColumn<bool>("canInherit");

  // Inside modules the scope is read; "Protected" counts as public there.
  QTest::newRow("module in a folder") << "Utilities" << typeid(rbModule).name() << qint64(3) << "" << "" << "" << ""
                                      << false;
  // At the top level, as in the row above, the scope is empty; inside a module it is filled. A
  // folder adds nothing to the namespace, a module does.
  QTest::newRow("class in a module") << "Helper" << typeid(rbClass).name() << qint64(1) << "Utilities" << "Public" << ""
                                     << "" << true;
  QTest::newRow("private module in a module") << "Inner" << typeid(rbModule).name() << qint64(3) << "Utilities"
                                              << "Private" << "" << "" << false;
  // The namespace lists the enclosing modules from the outside in, joined by a dot.
  QTest::newRow("class two modules down") << "Deep" << typeid(rbClass).name() << qint64(1) << "Utilities.Inner"
                                          << "Global" << "Helper" << "" << true;
  QTest::newRow("interface") << "Drawable" << typeid(rbInterface).name() << qint64(2) << "" << "" << "" << "" << false;
  QTest::newRow("class with header lines") << "Shape" << typeid(rbClass).name() << qint64(1) << "" << ""
                                           << "BaseShape" << "Drawable,Printable" << true;
  QTest::newRow("window") << "MainWindow" << typeid(rbWindow).name() << qint64(4) << "" << "" << "DesktopWindow"
                          << "Drawable" << true;
  QTest::newRow("container control") << "Toolbar" << typeid(rbContainerControl).name() << qint64(6) << "" << ""
                                     << "DesktopContainer" << "" << true;
  QTest::newRow("web page") << "HomePage" << typeid(rbWebPage).name() << qint64(8) << "" << "" << "WebPage" << ""
                            << true;
  QTest::newRow("web dialog") << "AskDialog" << typeid(rbWebDialog).name() << qint64(9) << "" << "" << "WebDialog"
                              << "Drawable" << true;
  QTest::newRow("web container") << "Panel" << typeid(rbWebContainer).name() << qint64(10) << "" << ""
                                 << "WebContainer" << "" << true;
}

void ElementFilesTest::sampleProject() {
  const QString folder = QStringLiteral(ZOBRIN_FIXTURES_DIR "/SampleProject");
  QFile manifest(folder + "/SampleProject.xojo_project");
  QVERIFY(manifest.open(QIODevice::ReadOnly));
  const xojoProject project(QString::fromUtf8(manifest.readAll()), FileLocation(folder));

  QFETCH(QString, name);
  std::shared_ptr<rbElementCore> found;
  // Searches by name over the numbers 1 to the count. The last match would win, so the names
  // looked up should be unique in the sample.
  for (qint64 i = 1; i <= project.CountElements(); ++i)
    if (project.GetElement(i)->GetName() == name) found = project.GetElement(i);
  QVERIFY(found);
  const auto element = std::dynamic_pointer_cast<rbElement>(found);
  QVERIFY(element);
  // typeid needs the object itself; applied to the shared pointer it would give the pointer's type
  // and not the element's class.
  const rbElement& kind = *element;
  QTEST(QString(typeid(kind).name()), "kind");
  QTEST(element->GetTypeID(), "typeCode");
  QTEST(element->GetNamespace(), "nameSpace");
  QTEST(element->GetScope(), "scope");
  QTEST(element->GetSuperClass(), "superclass");
  QTEST(element->GetInterfaces(), "interfaces");
  QTEST(element->CanInherit(), "canInherit");
}

// Thousands of item files, all in one folder and listed with names in
// another case, must read with work proportional to their number: the
// folder is listed once, not once per file. The work is counted, not timed
// (the steps the reader's loops take, the folder listing's among them), so
// a busy machine cannot decide it; the processor time is printed beside.
void ElementFilesTest::manyFilesReadInLinearTime() {
  ProjectFolder folder;
  auto readProject = [&](int count) {
    QString manifest;
    for (int i = 0; i < count; ++i) {
      // The count is part of the name because both runs write into one folder: Class500_0 and
      // Class2000_0 stay separate files.
      const QString name = QString("Class%1_%2").arg(count).arg(i);
      folder.write(name + ".xojo_code", classFile("Protected Class " + name, "\t#tag Method, Flags = &h0\n"
                                                                             "\t\tSub Run()\n\t\tEnd Sub\n"
                                                                             "\t#tag EndMethod\n"));
      // Class500_0.xojo_code is listed as class500_0.XOJO_CODE, so where file names are
      // case-sensitive it cannot be opened as spelled. IDs are hexadecimal and start at 1, because
      // &h0 means the top level: i = 9 gives &ha, i = 15 gives &h10.
      manifest += QString("Class=%1;%2.XOJO_CODE;&h%3;&h0\n").arg(name, name.toLower()).arg(i + 1, 0, 16);
    }
    // Started after the files are written, so that only the read is counted.
    const WorkSteps counted;
    const double start = ThreadSeconds();
    const auto project = folder.read(manifest);
    const qint64 steps = counted.Steps();
    qInfo("read %d files in %d ms (not checked), %lld steps", count, int((ThreadSeconds() - start) * 1000), steps);
    // A read that lost items would need fewer steps and could look fast; -1 makes the check on the
    // counts fail instead.
    return project->CountElements() == count ? steps : qint64(-1);
  };
  // The small run must come first, while the folder holds just its 500 files; the second run sees
  // 2500. Listing per file would cost 500 × 500 = 250,000 entries against 2000 × 2500 = 5,000,000,
  // twenty times as many, whereas linear work grows about four to five times. The limit of six
  // lies between.
  const qint64 small = readProject(500);
  const qint64 large = readProject(2000);
  // At least one step per file also shows that the counter is really running during the read.
  QVERIFY(small >= 500 && large >= 0);
  // Four times the files in a folder four times as large (the smaller
  // project's files stay beside the larger's): a read that listed the
  // folder per file would take about twenty times the steps.
  QVERIFY2(large < 6 * small, qPrintable(QString("%1 steps, then %2").arg(small).arg(large)));
}

ZOB_REGISTER_TEST(ElementFilesTest)
#include "tst_ElementFiles.moc"
