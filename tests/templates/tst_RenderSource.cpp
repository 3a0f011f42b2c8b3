/*
 * Stores a fixture project in a database, loads it back, renders it through templates built from
 * string pieces, and checks the result in three ways: the list of pages made, the text of each
 * page and the links to types. The main template makes a page per class, interface and module; the
 * element template, run for each of those, makes the pages of their members. The order of the
 * loops in the templates therefore decides the order of the expected page list. A change to any
 * template text also changes the expected page files in the fixture folder.
 */
#include "StoredSource.h"
#include "TemplateRunSupport.h"
#include "support/TestRegistry.h"
#include "templates/zobTemplateSet.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {

QByteArray Crumbs() {
  // The separator is written only from the pass numbered 2 on, so it stands between links and not
  // before the first one.
  return "<!--ZOB:LOOP:BREADCRUMB_LINKS--><!--ZOB:IF:LOOPPASS>1--> &gt; <!--ZOB:ENDIF:LOOPPASS>1-->"
         "<a href=\"<!--ZOB:ITEM_DATA:BREADCRUMB_LINK-->\"><!--ZOB:ITEM_DATA:BREADCRUMB_NAME--></a>"
         "<!--ZOB:ENDLOOP:BREADCRUMB_LINKS-->\n";
}

// The main page: info fields and notes, conditions at the top, the element
// kinds with a page each, classes laid out in a table.
QByteArray MainTemplate() {
  // The loops run classes, then interfaces, then modules, and the pages come in that order: Circle
  // and Shape, Drawable and Named, Geometry. Within a loop the NEWFILE block comes before the use
  // of LINK, so that there is a page to link to. The two classes do not fill a row of three
  // columns, which brings the layout of a part-filled row into the comparison. The last line asks
  // for LINK outside any loop, where a value left over from the last module would show.
  return "<h1><!--ZOB:ITEM_DATA:SOURCE_NAME--> <!--ZOB:INFO_FIELD:Version--> by <!--ZOB:VAR:Author--></h1>\n"
         "<!--ZOB:IF:INFO_FIELD:Missing-->missing field\n<!--ZOB:ENDIF:INFO_FIELD:Missing-->"
         "<!--ZOB:IF:INFO_NOTE:Overview--><!--ZOB:INFO_NOTE:Overview-->Overview:"
         "<!--ZOB:LOOP:NOTELINES-->[<!--ZOB:ITEM_DATA:NOTELINE-->]<!--ZOB:ENDLOOP:NOTELINES-->\n"
         "<!--ZOB:ITEM_DATA:MMD_NOTE-->\n<!--ZOB:END_INFO_NOTE:Overview--><!--ZOB:ENDIF:INFO_NOTE:Overview-->"
         "<!--ZOB:IF:~WINDOWS-->No windows.\n<!--ZOB:ENDIF:~WINDOWS-->"
         "<!--ZOB:IF:~CLASSES-->No classes.\n<!--ZOB:ENDIF:~CLASSES-->"
         "<!--ZOB:IF:MMD-->Markdown on.\n<!--ZOB:ENDIF:MMD-->" +
         Crumbs() +
         "<table><!--ZOB:LOOP:CLASSES:COLUMNS(3)-->"
         "<!--ZOB:StartRowPrefix--><tr><!--ZOB:EndRowPrefix--><!--ZOB:StartRowPostfix--></tr>\n"
         "<!--ZOB:EndRowPostfix--><!--ZOB:StartColumnPrefix--><td><!--ZOB:EndColumnPrefix-->"
         "<!--ZOB:StartColumnPostfix--></td><!--ZOB:EndColumnPostfix-->"
         "<!--ZOB:NEWFILE:Class-->Class <!--ZOB:ITEM_DATA:NAME--><!--ZOB:END_NEWFILE:Class-->"
         "<a href=\"<!--ZOB:ITEM_DATA:LINK-->\"><!--ZOB:ITEM_DATA:NAME--></a> <!--ZOB:ITEM_DATA:TYPE_LINK-->"
         "<!--ZOB:IF:LOOPPASS=1--> (first)<!--ZOB:ENDIF:LOOPPASS=1--><!--ZOB:ENDLOOP:CLASSES:COLUMNS(3)--></table>\n"
         "<!--ZOB:LOOP:INTERFACES--><!--ZOB:NEWFILE:Interface--><!--ZOB:ITEM_DATA:NAME--><!--ZOB:END_NEWFILE:Interface-->"
         "Interface <a href=\"<!--ZOB:ITEM_DATA:LINK-->\"><!--ZOB:ITEM_DATA:NAME--></a>\n"
         "<!--ZOB:ENDLOOP:INTERFACES-->"
         "<!--ZOB:LOOP:MODULES--><!--ZOB:NEWFILE:Module--><!--ZOB:ITEM_DATA:NAME--><!--ZOB:END_NEWFILE:Module-->"
         "Module <a href=\"<!--ZOB:ITEM_DATA:LINK-->\"><!--ZOB:ITEM_DATA:NAME--></a>\n<!--ZOB:ENDLOOP:MODULES-->"
         "[<!--ZOB:ITEM_DATA:LINK-->]\n";
}

// Every member directive, for a member and, in a merged item's page, for
// each of the merged members.
QByteArray MemberDetails() {
  // This text is used twice in SubElementTemplate(), once for the page's own item and once inside
  // its METHODS loop, so an edit here changes both places. Most parts sit in a condition or a
  // loop, as no kind of member has them all. In the VALUES loop, VALUE and VALUENAME stand side by
  // side because one loop serves kinds with different data; structure fields, for one, fill
  // VALUENAME and VALUETYPE.
  return "## <!--ZOB:ITEM_DATA:FUNC--><!--ZOB:ANCHOR_DESTINATION--> <!--ZOB:ITEM_DATA:ANCHORNAME-->"
         "<!--ZOB:IF:SHOWSCOPE--> <!--ZOB:ITEM_DATA:ACCESSSCOPE--><!--ZOB:ENDIF:SHOWSCOPE-->\n"
         "<!--ZOB:IF:TYPE-->Type: <!--ZOB:ITEM_DATA:TYPE--> <!--ZOB:ITEM_DATA:TYPE_LINK-->\n<!--ZOB:ENDIF:TYPE-->"
         "<!--ZOB:IF:VALUE-->Value: <!--ZOB:ITEM_DATA:VALUE-->\n<!--ZOB:ENDIF:VALUE-->"
         "<!--ZOB:IF:NOTE-->Note: <!--ZOB:ITEM_DATA:MMD_NOTE-->\n<!--ZOB:ENDIF:NOTE-->"
         "<!--ZOB:IF:COMMENTS-->Comments:<!--ZOB:LOOP:COMMENTLINES--><!--ZOB:IF:LOOPPASS>1-->|<!--ZOB:ENDIF:LOOPPASS>1-->"
         "<!--ZOB:ITEM_DATA:COMMENTLINE--><!--ZOB:ENDLOOP:COMMENTLINES-->\n<!--ZOB:ENDIF:COMMENTS-->"
         "<!--ZOB:LOOP:PARAMETERS-->Param <!--ZOB:ITEM_DATA:PARAMETERQUALIFIERS--><!--ZOB:ITEM_DATA:PARAMETERNAME-->"
         " As <!--ZOB:ITEM_DATA:PARAMETERTYPE--> = <!--ZOB:ITEM_DATA:PARAMETERDEFAULT--> "
         "(<!--ZOB:ITEM_DATA:TYPE_LINK-->)\n<!--ZOB:ENDLOOP:PARAMETERS-->"
         "<!--ZOB:IF:PARAMETER_INFO--><!--ZOB:LOOP:PARAMETER_INFO-->Doc <!--ZOB:ITEM_DATA:PARAMETER_NAME-->:"
         "<!--ZOB:ITEM_DATA:PARAMETER_TYPE-->:<!--ZOB:ITEM_DATA:PARAMETER_COMMENT-->:<!--ZOB:ITEM_DATA:TYPE_LINK-->\n"
         "<!--ZOB:ENDLOOP:PARAMETER_INFO--><!--ZOB:ENDIF:PARAMETER_INFO-->"
         "<!--ZOB:IF:RETURN_INFO-->Returns <!--ZOB:ITEM_DATA:RETURN_INFO-->\n<!--ZOB:ENDIF:RETURN_INFO-->"
         "<!--ZOB:IF:INSTANCES--><!--ZOB:LOOP:INSTANCES-->Instance <!--ZOB:ITEM_DATA:PLATFORM-->/"
         "<!--ZOB:ITEM_DATA:LANGUAGE-->: <!--ZOB:ITEM_DATA:DEFINITION-->\n<!--ZOB:ENDLOOP:INSTANCES-->"
         "<!--ZOB:ENDIF:INSTANCES-->"
         "<!--ZOB:LOOP:VALUES-->Value <!--ZOB:ITEM_DATA:VALUE--><!--ZOB:ITEM_DATA:VALUENAME--> "
         "<!--ZOB:ITEM_DATA:VALUETYPE--> <!--ZOB:ITEM_DATA:TYPE_LINK-->: <!--ZOB:ITEM_DATA:DESCRIPTION-->\n"
         "<!--ZOB:ENDLOOP:VALUES-->"
         "<!--ZOB:IF:ALIAS-->Alias <!--ZOB:ITEM_DATA:ALIAS--><!--ZOB:IF:SOFT--> (soft)<!--ZOB:ENDIF:SOFT-->\n"
         "<!--ZOB:ENDIF:ALIAS-->"
         "<!--ZOB:IF:SHARED_NOTE_PART-->Shared:<!--ZOB:LOOP:SHARED_NOTE_PART_LINES-->"
         "[<!--ZOB:ITEM_DATA:SHARED_NOTE_PART_LINE-->]<!--ZOB:ENDLOOP:SHARED_NOTE_PART_LINES-->\n"
         "<!--ZOB:ENDIF:SHARED_NOTE_PART-->";
}

// One loop per member kind on an element's page, each member with a page.
QByteArray MemberList(const char* loop, const char* page) {
  // The loop name goes into the opening and the closing directive from the same argument, so the
  // two cannot drift apart. For "PROPERTIES" this opens with LOOP:PROPERTIES and the text below
  // ends with ENDLOOP:PROPERTIES.
  const QByteArray open = QByteArray("<!--ZOB:LOOP:") + loop + "-->";
  const QByteArray newFile = QByteArray("NEWFILE:") + page;
  // The chain has to start with a QByteArray, since two plain C strings cannot be added. The
  // heading is written in pass 1 only, so a kind without members leaves nothing on the page, not
  // even its heading.
  return open + "<!--ZOB:IF:LOOPPASS=1-->" + loop + ":\n<!--ZOB:ENDIF:LOOPPASS=1-->" + "<!--ZOB:" + newFile +
         "--><!--ZOB:ITEM_DATA:NAME--><!--ZOB:END_" + newFile +
         "-->* <a href=\"<!--ZOB:ITEM_DATA:LINK-->\"><!--ZOB:ITEM_DATA:FULLNAME--></a> "
         "<!--ZOB:ITEM_DATA:TYPE_LINK-->\n<!--ZOB:ENDLOOP:" +
         loop + "-->";
}

QByteArray ElementTemplate() {
  // Methods are looped over twice: first in two staggered columns without making pages, then
  // merged, where NEWFILE makes one page for each merged item. The member lists follow in a fixed
  // order that the expected page list repeats: Geometry's GetPid, Filter, Point and Colour come
  // from the external methods, delegates, structures and enumerations.
  return Crumbs() +
         "<h1><!--ZOB:ITEM_DATA:ELEMENT_TYPENAME--> <!--ZOB:ITEM_DATA:FULLNAME--></h1>"
         "<!--ZOB:ANCHOR_DESTINATION-->\n"
         "<!--ZOB:IF:CAN_INHERIT-->Inherits <!--ZOB:ITEM_DATA:SUPERCLASS--> (<!--ZOB:ITEM_DATA:TYPE_LINK-->)\n"
         "<!--ZOB:ENDIF:CAN_INHERIT-->"
         "<!--ZOB:IF:INTERFACES-->Implements<!--ZOB:LOOP:INTERFACES--> <!--ZOB:ITEM_DATA:INTERFACE-->="
         "<!--ZOB:ITEM_DATA:TYPE_LINK--><!--ZOB:ENDLOOP:INTERFACES-->\n<!--ZOB:ENDIF:INTERFACES-->"
         "<!--ZOB:IF:AGGREGATES-->Aggregates<!--ZOB:LOOP:AGGREGATES--> <!--ZOB:ITEM_DATA:AGGREGATE-->="
         "<!--ZOB:ITEM_DATA:TYPE_LINK--><!--ZOB:ENDLOOP:AGGREGATES-->\n<!--ZOB:ENDIF:AGGREGATES-->"
         "Note:<!--ZOB:LOOP:NOTELINES-->[<!--ZOB:ITEM_DATA:NOTELINE-->]<!--ZOB:ENDLOOP:NOTELINES-->\n"
         "<!--ZOB:IF:NOTE[Usage]-->Usage:<!--ZOB:LOOP:NOTELINES[Usage]-->[<!--ZOB:ITEM_DATA:NOTELINE-->]"
         "<!--ZOB:ENDLOOP:NOTELINES[Usage]--> <!--ZOB:ITEM_DATA:MMD_NOTE[Usage]-->\n<!--ZOB:ENDIF:NOTE[Usage]-->"
         "<!--ZOB:IF:METHODS-->Methods:<!--ZOB:LOOP:METHODS:COLUMNS(2):STAGGER-->"
         "<!--ZOB:StartRowPrefix-->\n<!--ZOB:EndRowPrefix--><!--ZOB:StartColumnPrefix-->(<!--ZOB:EndColumnPrefix-->"
         "<!--ZOB:StartColumnPostfix-->)<!--ZOB:EndColumnPostfix--><!--ZOB:ITEM_DATA:NAME-->:"
         "<!--ZOB:ITEM_DATA:TYPE_LINK--><!--ZOB:IF:LOOPPASS=2-->#2<!--ZOB:ENDIF:LOOPPASS=2-->"
         "<!--ZOB:ENDLOOP:METHODS:COLUMNS(2):STAGGER-->\n"
         "<!--ZOB:LOOP:METHODS:MERGE--><!--ZOB:NEWFILE:Method--><!--ZOB:ITEM_DATA:NAME--><!--ZOB:END_NEWFILE:Method-->"
         "* <a href=\"<!--ZOB:ITEM_DATA:LINK-->\"><!--ZOB:ITEM_DATA:NAME--></a> <!--ZOB:ITEM_DATA:TYPE_LINK-->"
         "<!--ZOB:IF:SHARED_NOTE_PART--> (shared note)<!--ZOB:ENDIF:SHARED_NOTE_PART-->\n"
         "<!--ZOB:ENDLOOP:METHODS:MERGE--><!--ZOB:ENDIF:METHODS-->" +
         MemberList("PROPERTIES", "Property") + MemberList("CONSTANTS", "Constant") +
         MemberList("EXTERNALMETHODS", "ExternalMethod") + MemberList("DELEGATES", "Delegate") +
         MemberList("STRUCTURES", "Structure") + MemberList("ENUMERATIONS", "Enumeration");
}

// A member's page, or a merged item's with its members one after another.
QByteArray SubElementTemplate() {
  // The shared note lines appear here in braces and in MemberDetails() in brackets, so a page's
  // text shows which of the two loops wrote a line.
  return Crumbs() + "<h2><!--ZOB:ITEM_DATA:FULLNAME--></h2>\n" + MemberDetails() +
         "<!--ZOB:ITEM_DATA:MMD_SHARED_NOTE_PART--><!--ZOB:IF:SHARED_NOTE_PART-->\n<!--ZOB:ENDIF:SHARED_NOTE_PART-->"
         "<!--ZOB:LOOP:SHARED_NOTE_PART_LINES-->{<!--ZOB:ITEM_DATA:SHARED_NOTE_PART_LINE-->}"
         "<!--ZOB:ENDLOOP:SHARED_NOTE_PART_LINES--><!--ZOB:LOOP:METHODS-->" +
         MemberDetails() + "<!--ZOB:ENDLOOP:METHODS-->";
}

QString ReadText(const QString& path) {
  QFile file(path);
  // A file that cannot be opened reads as empty text, so a page without an expected file counts as
  // different as soon as it has any text. The file is not opened in text mode, so line ends are
  // compared as they are stored.
  return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// The folder of expected pages, not their text: it holds one file per page, under the page's own
// file name. The macro must be a string literal, because it is joined to the next literal at
// compile time.
const QString kExpected = QStringLiteral(ZOBRIN_FIXTURES_DIR "/TemplateProject.pages");

}  // namespace

class RenderSourceTest : public QObject {
  Q_OBJECT

 private slots:
  void rendersTheStoredProject();
};

// The fixture project stored and read back as a build reads it, rendered
// through templates that use every directive; every page compares with its
// expected text, and the type-link table names each type's page or anchor.
void RenderSourceTest::rendersTheStoredProject() {
  // Declared first so that it is destroyed last: the output below is given a pointer to its
  // database.
  StoredSource stored(ZOBRIN_FIXTURES_DIR "/TemplateProject/TemplateProject.xojo_project");
  const std::unique_ptr<DocSetSourceContents> contents = stored.load();
  zobSourceDocOutput output(&stored.database.db(), *contents);
  PagesBuild build(output);
  build.options = {"ShowScope", "includeConstantInstances", "useMultiMarkdown"};
  // The hook is given this object's address, so the converter has to be declared before the hook
  // and outlive it.
  RecordingConverter markdown;
  mmd::ScopedConversionHook hook(&markdown);

  zobTemplateSet set("Test");
  set.SetMainPageTemplateContents(MainTemplate());
  // Only two sub-page templates are registered, yet the directives name pages such as Class,
  // Module, Property or Method. Element serves the pages of classes, interfaces and modules, and
  // SubElement those of their members.
  set.AddSubPageTemplate("Element", ElementTemplate());
  set.AddSubPageTemplate("SubElement", SubElementTemplate());
  PageStack stack;
  // The node is given the set's address and the stack by reference, so both are declared before
  // it.
  const TemplateNode root(QString::fromUtf8(set.MainTemplateContents()), &set, "style", stack);

  // As the build starts a source: a top entry, then the source's main page.
  output.AddToCurrentFileHeirarchy(output.AddFileWithName("Manual", "../index", ""));
  // Manual is file 1, so the main page becomes file 2. It is added before rendering, which makes
  // the pages of elements and members, so it comes ahead of them in the list.
  const GeneratedFileInfoRef mainPage = output.AddFileWithName(contents->DisplayName(), "index", "");
  output.AddToCurrentFileHeirarchy(mainPage);
  ItemInfo info;
  info.insert("SOURCE_NAME", contents->DisplayName());
  mainPage->SetContents(root.ProcessSubnodes(nullptr, contents.get(), 0, info, &output, build));

  QStringList pages;
  QStringList mismatched;
  // Files are numbered from 1 and the count is itself a valid number, hence <=. The loop starts at
  // 2 to pass over the Manual entry, which gets no contents here.
  for (qint64 i = 2; i <= output.CountFiles(); ++i) {
    const GeneratedFileInfoRef page = output.FileInfo(i);
    pages.append(page->FileName() + " " + page->DisplayName());
    // Differences are collected rather than checked at once, so that one failure names every page
    // that differs and the pages can be written out first.
    if (page->Contents() != ReadText(kExpected + "/" + page->FileName())) mismatched.append(page->FileName());
  }
  // Pages that differ are kept in a temporary folder for a diff, never in
  // the working folder (a run by hand from the checkout would add them to
  // the tree).
  QString keptFolder;
  if (!mismatched.isEmpty()) {
    QTemporaryDir kept(QDir::temp().filePath("TemplateProject.pages-XXXXXX"));
    // Without this the folder would be deleted at the end of this block, before the failure
    // message that names it is printed.
    kept.setAutoRemove(false);
    keptFolder = kept.path();
    // Writes all pages, not just those that differ, so the folder can be compared as a whole with
    // the expected one.
    for (qint64 i = 2; i <= output.CountFiles(); ++i) {
      QFile actual(keptFolder + "/" + output.FileInfo(i)->FileName());
      if (actual.open(QIODevice::WriteOnly)) actual.write(output.FileInfo(i)->Contents().toUtf8());
    }
  }
  // Each entry is the file name and the display name. The latter is the text of the NEWFILE block:
  // classes read "Class Circle" because the main template puts "Class" before the name, while
  // interfaces and modules have the bare name. Members' files carry their element's name in front,
  // as in Circle.Area.html.
  QCOMPARE(pages, QStringList({"index.html Project",
                               "Circle.html Class Circle",
                               "Circle.Area.html Area",
                               "Circle.Resize.html Resize",
                               "Circle.Label.html Label",
                               "Circle.Radius.html Radius",
                               "Circle.kUnit.html kUnit",
                               "Shape.html Class Shape",
                               "Shape.Origin.html Origin",
                               "Drawable.html Drawable",
                               "Drawable.Draw.html Draw",
                               "Named.html Named",
                               "Named.Title.html Title",
                               "Geometry.html Geometry",
                               "Geometry.GetPid.html GetPid",
                               "Geometry.Filter.html Filter",
                               "Geometry.Point.html Point",
                               "Geometry.Colour.html Colour"}));
  QVERIFY2(mismatched.isEmpty(), qPrintable(mismatched.join(", ") + " differ; the pages made are in " + keptFolder));
  // Manual and the main page were the two entries before rendering. Still finding two shows that
  // each page entered during the render was also left again; otherwise later breadcrumbs would be
  // too long.
  QCOMPARE(output.CountFilesInCurrentHeirarchy(), qint64(2));

  // Type links: each type's page with the anchor its page holds, global
  // members also by bare name; no module and no plain member is a type.
  const QStringList links = {"Circle",      "Shape",          "Drawable",      "Named",
                             "Geometry.Point", "Point",       "Geometry.Colour", "Colour",
                             "Geometry.Filter", "Filter",     "Geometry",      "Circle.Area"};
  QStringList actualLinks;
  // The name is put before its link so that a failed comparison shows which type it concerns, also
  // when the link is empty.
  for (const QString& name : links) actualLinks.append(name + "=" + output.GetTypeLink(name));
  // Entries follow the order of the names above. An anchor holds numbers as well as the name, and
  // those of Geometry's members all start with 3_, so a fixture change that renumbers elements or
  // members changes these texts too. Point and Geometry.Point must give the same link, while
  // Geometry, a module, and Circle.Area, a method, give none.
  QCOMPARE(actualLinks, QStringList({"Circle=Circle.html#1_Circle",
                                      "Shape=Shape.html#5_Shape",
                                      "Drawable=Drawable.html#2_Drawable",
                                      "Named=Named.html#4_Named",
                                      "Geometry.Point=Geometry.Point.html#3_11_Geometry.Point",
                                      "Point=Geometry.Point.html#3_11_Geometry.Point",
                                      "Geometry.Colour=Geometry.Colour.html#3_8_Geometry.Colour",
                                      "Colour=Geometry.Colour.html#3_8_Geometry.Colour",
                                      "Geometry.Filter=Geometry.Filter.html#3_9_Geometry.Filter",
                                      "Filter=Geometry.Filter.html#3_9_Geometry.Filter",
                                      "Geometry=",
                                      "Circle.Area="}));
}

// The Q_OBJECT class is declared in a .cpp file, so the .moc file has to be included after it;
// without that its meta-object code is missing at link time.
ZOB_REGISTER_TEST(RenderSourceTest)
#include "tst_RenderSource.moc"
