#include "docbuild/BuiltInXojoTypeTable.h"
#include "docbuild/BundleTextResource.h"
#include "docbuild/BundleTexts.h"
#include "platform/BundleResources.h"
#include "platform/TextCase.h"
#include "support/TestRegistry.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>

namespace {

using Accessor = QString (*)();

// The lists in the order the table reads them, each with its accessor.
const QStringList kListFiles = {
    "Xojo_Builtin_Classes1.txt", "Xojo_Builtin_Classes2.txt", "Xojo_Builtin_DataTypes.txt",
    "Xojo_Builtin_Interfaces.txt", "Xojo_Builtin_Modules.txt", "Xojo_Builtin_Framework.txt"};
const Accessor kAccessors[] = {
    &BundleTexts::Xojo_Builtin_Classes1, &BundleTexts::Xojo_Builtin_Classes2,
    &BundleTexts::Xojo_Builtin_DataTypes, &BundleTexts::Xojo_Builtin_Interfaces,
    &BundleTexts::Xojo_Builtin_Modules, &BundleTexts::Xojo_Builtin_Framework};

QString url(const QString& page) {
  return BuiltInXojoTypeTable::LanguageReferenceBaseURL.toString() + page;
}

bool writeFile(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return false;
  return file.write(bytes) == bytes.size();
}

QByteArray readFile(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString shippedResources() { return QStringLiteral(ZOBRIN_RESOURCES_DIR); }

// Every entry of the shipped lists, in the order the table reads them: the
// name and the page given after its tab (empty when the line has none).
QList<QPair<QString, QString>> shippedEntries() {
  QList<QPair<QString, QString>> entries;
  for (const QString& fileName : kListFiles) {
    const QString text = QString::fromUtf8(readFile(QDir(shippedResources()).filePath(fileName)));
    for (const QString& line : text.split(u'\n', Qt::SkipEmptyParts)) {
      const QStringList fields = line.split(u'\t');
      entries.append({fields[0], fields.value(1)});
    }
  }
  return entries;
}

}  // namespace

class TestBuiltInXojoTypes : public QObject {
  Q_OBJECT

 private slots:
  void init() { BundleTexts::ForgetAllForTesting(); }
  void cleanup() {
    BundleTexts::ForgetAllForTesting();
    BundleResources::resetResourcesFolder();
  }

  // One list's lines, looked up in a table that holds only that list.
  void listLines_data() {
    QTest::addColumn<QString>("list");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("expected");  // the page, or empty for "not found"

    QTest::newRow("name only") << "Timer" << "Timer" << url("Timer");
    QTest::newRow("name and page") << "Byte\tUInt8" << "Byte" << url("UInt8");
    QTest::newRow("page is no name") << "Byte\tUInt8" << "UInt8" << "";
    QTest::newRow("fields trimmed") << "  Byte \t UInt8  " << "Byte" << url("UInt8");
    QTest::newRow("trailing tab trimmed off") << "Alone\t" << "Alone" << url("Alone");
    QTest::newRow("leading tab trimmed off") << "\tAlone" << "Alone" << url("Alone");
    QTest::newRow("two tabs") << "A\tB\tC" << "A" << "";
    QTest::newRow("two tabs, empty middle") << "A\t\tC" << "A" << "";
    QTest::newRow("two tabs, whole line") << "A\tB\tC" << "A\tB\tC" << "";
    QTest::newRow("line after a bad one") << "A\tB\tC\nD" << "D" << url("D");
    QTest::newRow("blank lines") << "\n   \n\t \n" << " " << "";
    QTest::newRow("blank lines give no empty name") << "\n   \n" << "" << "";
    QTest::newRow("last line without line feed") << "First\nLast" << "Last" << url("Last");
    QTest::newRow("CR LF lines") << "First\r\nSecond\r\n" << "First" << url("First");
    QTest::newRow("case of the name ignored") << "FolderItem" << "FOLDERITEM" << url("FolderItem");
    QTest::newRow("case of the page kept") << "folderitem\tFolderItem" << "FolderItem" << url("FolderItem");
    QTest::newRow("later line wins") << "Thing\tFirst\nTHING\tSecond" << "thing" << url("Second");
    QTest::newRow("dotted name") << "Xojo.Core.Dictionary" << "xojo.core.dictionary" << url("Xojo.Core.Dictionary");
    QTest::newRow("look-up not trimmed, before") << "FolderItem" << " FolderItem" << "";
    QTest::newRow("look-up not trimmed, after") << "FolderItem" << "FolderItem\t" << "";
    QTest::newRow("unknown name") << "FolderItem" << "Folder" << "";
    QTest::newRow("no fixed entries from a list") << "Timer" << "Object" << "";
  }
  void listLines() {
    QFETCH(QString, list);
    QFETCH(QString, name);
    QFETCH(QString, expected);
    BuiltInXojoTypeTable table;
    table.SetupBuiltinXojoTypesFromString(list);
    QCOMPARE(table.LookupBuiltInXojoTypeURL(name), expected);
  }

  // Without list files the table holds only its fixed entries, and before it
  // is built it answers nothing at all.
  void fixedEntriesWithoutLists() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    BundleResources::setResourcesFolderForTesting(dir.path());

    BuiltInXojoTypeTable table;
    QCOMPARE(table.LookupBuiltInXojoTypeURL(""), QString(""));
    QCOMPARE(table.LookupBuiltInXojoTypeURL("Object"), QString(""));

    table.SetupBuiltInXojoTypes();
    for (const char* name : {"", "Object", "object", "OBJECT"})
      QCOMPARE(table.LookupBuiltInXojoTypeURL(name), url("Object"));
    QCOMPARE(table.LookupBuiltInXojoTypeURL(" Object"), QString(""));
    QCOMPARE(table.LookupBuiltInXojoTypeURL("Integer"), QString(""));
    QVERIFY(BuiltInXojoTypeTable::LanguageReferenceBaseURL.startsWith(u"https://"));
    QVERIFY(BuiltInXojoTypeTable::LanguageReferenceBaseURL.endsWith(u'/'));
  }

  // The lists are read in a fixed order and a later one wins; a list entry
  // replaces the fixed "Object" but leaves the empty name alone; a rebuild
  // starts from scratch. The framework's further names come last and never
  // replace a name of the five lists; only they give way to a project's own
  // type of the same name.
  void listOrder() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QList<QByteArray> lists = {
        "A\tc1\nB\tc1\nC\tc1\nD\tc1\nOnlyFirst\n",
        "B\tc2\nC\tc2\nD\tc2\n",
        "C\tdt\nD\tdt\n",
        "D\tif\n",
        "E\tmod\nobject\tModulesObject\n",
        "a\tfw\nF\nGiven\tF\n"};
    for (qsizetype i = 0; i < lists.size(); ++i)
      QVERIFY(writeFile(QDir(dir.path()).filePath(kListFiles[i]), lists[i]));
    BundleResources::setResourcesFolderForTesting(dir.path());

    BuiltInXojoTypeTable table;
    table.SetupBuiltinXojoTypesFromString("Stale");
    table.SetupBuiltInXojoTypes();
    QCOMPARE(table.LookupBuiltInXojoTypeURL("A"), url("c1"));
    QCOMPARE(table.LookupBuiltInXojoTypeURL("b"), url("c2"));
    QCOMPARE(table.LookupBuiltInXojoTypeURL("C"), url("dt"));
    QCOMPARE(table.LookupBuiltInXojoTypeURL("D"), url("if"));
    QCOMPARE(table.LookupBuiltInXojoTypeURL("E"), url("mod"));
    QCOMPARE(table.LookupBuiltInXojoTypeURL("OnlyFirst"), url("OnlyFirst"));
    QCOMPARE(table.LookupBuiltInXojoTypeURL("Object"), url("ModulesObject"));
    QCOMPARE(table.LookupBuiltInXojoTypeURL(""), url("Object"));
    QCOMPARE(table.LookupBuiltInXojoTypeURL("Stale"), QString(""));
    QCOMPARE(table.LookupBuiltInXojoTypeURL("f"), url("F"));
    QCOMPARE(table.LookupBuiltInXojoTypeURL("Given"), url("F"));
    QVERIFY(table.GivesWayToProjectTypes("f"));
    QVERIFY(table.GivesWayToProjectTypes("GIVEN"));
    for (const char* name : {"A", "Object", "E", "Stale", ""}) QVERIFY2(!table.GivesWayToProjectTypes(name), name);
  }

  // A text resource is tried once: a file that appears later is not read.
  void textResourceMissingStaysEmpty() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    BundleResources::setResourcesFolderForTesting(dir.path());
    BundleTextResource resource("late.txt");
    QCOMPARE(resource.Text(), QString());
    QVERIFY(writeFile(dir.filePath("late.txt"), "now here\n"));
    QCOMPARE(resource.Text(), QString());
    QCOMPARE(resource.Text(), QString());
  }

  // The first content is kept when the file changes or goes, decoded as UTF-8.
  void textResourceKeepsFirstContent() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    BundleResources::setResourcesFolderForTesting(dir.path());
    const QByteArray first = "Gr\xC3\xB6\xC3\x9F" "e\r\nTab\there\n";
    QVERIFY(writeFile(dir.filePath("list.txt"), first));
    BundleTextResource resource("list.txt");
    QCOMPARE(resource.Text(), QString::fromUtf8(first));
    QVERIFY(resource.Text().startsWith(QStringLiteral("Gr\u00F6\u00DFe")));

    QVERIFY(writeFile(dir.filePath("list.txt"), "changed\n"));
    QCOMPARE(resource.Text(), QString::fromUtf8(first));
    QVERIFY(QFile::remove(dir.filePath("list.txt")));
    QCOMPARE(resource.Text(), QString::fromUtf8(first));
  }

  // Every way of having nothing to read gives empty text.
  void textResourceNothingToRead_data() {
    QTest::addColumn<QString>("setup");
    QTest::newRow("empty file") << "empty";
    QTest::newRow("name is a folder") << "folder";
    QTest::newRow("no Resources folder") << "noResources";
    QTest::newRow("no folder at all") << "noFolder";
  }
  void textResourceNothingToRead() {
    QFETCH(QString, setup);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QString resources = dir.path();
    if (setup == "empty") QVERIFY(writeFile(dir.filePath("r.txt"), ""));
    if (setup == "folder") QVERIFY(QDir(dir.path()).mkdir("r.txt"));
    if (setup == "noResources") resources = dir.filePath("nowhere");
    if (setup == "noFolder") resources = QString();
    BundleResources::setResourcesFolderForTesting(resources);
    BundleTextResource resource("r.txt");
    QCOMPARE(resource.Text(), QString());
  }

  // Each accessor reads its own file of the bundle; each shipped list is one
  // entry a line (a name, or a name, a tab and a page), with no stray blanks,
  // no CR, and no name twice.
  void shippedList_data() {
    QTest::addColumn<int>("index");
    for (int i = 0; i < kListFiles.size(); ++i) QTest::newRow(qPrintable(kListFiles[i])) << i;
  }
  void shippedList() {
    QFETCH(int, index);
    const QString fileName = kListFiles[index];
    const QByteArray bytes = readFile(QDir(shippedResources()).filePath(fileName));
    QVERIFY2(!bytes.isEmpty(), qPrintable(fileName + " is missing or empty"));
    QVERIFY(bytes.endsWith('\n'));
    QVERIFY(!bytes.contains('\r'));

    BundleResources::setResourcesFolderForTesting(shippedResources());
    const QString text = kAccessors[index]();
    QCOMPARE(text, QString::fromUtf8(bytes));

    static const QRegularExpression name("^[A-Za-z][A-Za-z0-9_]*(\\.[A-Za-z][A-Za-z0-9_]*)*$");
    static const QRegularExpression page("^[A-Za-z0-9_.\\-]+$");
    QSet<QString> seen;
    const QStringList lines = text.chopped(1).split(u'\n');
    for (const QString& line : lines) {
      const QStringList fields = line.split(u'\t');
      QVERIFY2(fields.size() <= 2, qPrintable("more than one tab: " + line));
      QVERIFY2(name.match(fields[0]).hasMatch(), qPrintable("bad name: '" + line + "'"));
      if (fields.size() == 2) QVERIFY2(page.match(fields[1]).hasMatch(), qPrintable("bad page: '" + line + "'"));
      QVERIFY2(!seen.contains(textKey(fields[0])), qPrintable("listed twice: " + fields[0]));
      seen.insert(textKey(fields[0]));
    }
  }

  // No name stands in two lists, so no list silently takes over another's
  // page; every shipped entry then resolves to its own page.
  void shippedListsResolve() {
    BundleResources::setResourcesFolderForTesting(shippedResources());
    BuiltInXojoTypeTable& table = BuiltInXojoTypeTable::Shared();
    table.SetupBuiltInXojoTypes();
    QHash<QString, QString> listOf;
    for (const QString& fileName : kListFiles) {
      const QString text = QString::fromUtf8(readFile(QDir(shippedResources()).filePath(fileName)));
      for (const QString& line : text.split(u'\n', Qt::SkipEmptyParts)) {
        const QStringList fields = line.split(u'\t');
        const QString key = textKey(fields[0]);
        QVERIFY2(!listOf.contains(key), qPrintable(fields[0] + " in " + listOf.value(key) + " and " + fileName));
        listOf.insert(key, fileName);
        QCOMPARE(table.LookupBuiltInXojoTypeURL(fields[0]), url(fields.value(1, fields[0])));
      }
    }
  }

  // The types projects name most, through the application's table.
  void commonTypes_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("page");
    for (const char* name :
         {"Integer", "Int8", "Int16", "Int32", "Int64", "UInt8", "UInt16", "UInt32", "UInt64", "UInteger",
          "Single", "Double", "Boolean", "String", "Text", "Color", "Variant", "Ptr", "CString", "WString",
          "Currency", "Date", "DateTime", "Object", "Auto", "FolderItem", "Timer", "Thread", "Dictionary",
          "MemoryBlock", "Window", "Canvas", "ListBox", "DesktopWindow", "DesktopButton", "WebPage",
          "MobileScreen", "iOSView", "RuntimeException", "NilObjectException", "JSONItem",
          "Xojo.Core.Dictionary", "Iterable", "Readable", "Writeable", "Crypto", "System"})
      QTest::newRow(name) << QString(name) << QString(name);
    QTest::newRow("integer, lower case") << "integer" << "Integer";
    QTest::newRow("Byte") << "Byte" << "UInt8";
    // Across the platforms, frameworks and kinds of type: namespaced types
    // under their dotted pages, nested types and short namespace members
    // under the page that documents them.
    QTest::newRow("Xojo.Core.Point") << "Xojo.Core.Point" << "Xojo.Core.Point";
    QTest::newRow("Xojo.Core.Rect, lower case") << "xojo.core.rect" << "Xojo.Core.Rect";
    QTest::newRow("Xojo.Core.Size, upper case") << "XOJO.CORE.SIZE" << "Xojo.Core.Size";
    QTest::newRow("Point keeps its own page") << "Point" << "Point";
    QTest::newRow("MutableMemoryBlock") << "MutableMemoryBlock" << "Xojo.Core.MutableMemoryBlock";
    QTest::newRow("Xojo.Core.Date.FormatStyles") << "Xojo.Core.Date.FormatStyles" << "Xojo.Core.Date";
    QTest::newRow("iOSBlock") << "iOSBlock" << "iOSBlock";
    QTest::newRow("iOSFont, lower case") << "iosfont" << "iOSFont";
    QTest::newRow("Thread.Types") << "Thread.Types" << "Thread";
    QTest::newRow("Thread.ThreadStates, mixed case") << "thread.THREADSTATES" << "Thread";
    QTest::newRow("Graphics.LineCapTypes") << "Graphics.LineCapTypes" << "Graphics";
    QTest::newRow("DesktopListBox.CellTypes") << "DesktopListBox.CellTypes" << "DesktopListBox";
    QTest::newRow("DateTime.FormatStyles, a data type's") << "DateTime.FormatStyles" << "DateTime";
    QTest::newRow("desktop") << "OpenGLSurface" << "OpenGLSurface";
    QTest::newRow("web, first framework") << "WebImageView" << "WebImageView";
    QTest::newRow("web, both frameworks") << "WebToolbarMenu" << "WebToolbarMenu";
    QTest::newRow("web, nested") << "WebSession.BrowserType" << "WebSession";
    QTest::newRow("console") << "StandardOutputStream" << "StandardOutputStream";
    QTest::newRow("iOS") << "iOSBitmap" << "iOSBitmap";
    QTest::newRow("mobile, nested") << "MobileTableCellData.AccessoryTypes" << "MobileTableCellData";
    QTest::newRow("Android") << "MobileCheckBox" << "MobileCheckBox";
    QTest::newRow("API 2") << "Worker" << "Worker";
    QTest::newRow("API 2 dialog") << "OpenFileDialog" << "OpenFileDialog";
    QTest::newRow("Xojo.IO") << "Xojo.IO.SpecialFolder" << "Xojo.IO.SpecialFolder";
    QTest::newRow("Xojo.Data") << "Xojo.Data.InvalidJSONException" << "Xojo.Data.InvalidJSONException";
    QTest::newRow("Xojo.Net") << "Xojo.Net.HTTPSocket" << "Xojo.Net.HTTPSocket";
    QTest::newRow("Xojo.Introspection") << "Xojo.Introspection.TypeInfo" << "Xojo.Introspection.TypeInfo";
    QTest::newRow("Xojo.Crypto member") << "Xojo.Crypto.HashAlgorithms" << "Xojo.Crypto";
    QTest::newRow("interface") << "iOSMobileTableDataSource" << "iOSMobileTableDataSource";
    QTest::newRow("module") << "Bitwise" << "Bitwise";
  }
  void commonTypes() {
    QFETCH(QString, name);
    QFETCH(QString, page);
    BundleResources::setResourcesFolderForTesting(shippedResources());
    BuiltInXojoTypeTable& table = BuiltInXojoTypeTable::Shared();
    table.SetupBuiltInXojoTypes();
    QCOMPARE(table.LookupBuiltInXojoTypeURL(name), url(page));
  }

  // A page given after a tab is one the lists also give a name of its own, so
  // a misspelt target cannot hide; a member of a listed type or namespace
  // (a dotted name whose owner is listed) links to its own page or to its
  // owner's, never to some other type's; and the tab is never redundant.
  void shippedTabPages() {
    const QList<QPair<QString, QString>> entries = shippedEntries();
    QHash<QString, QString> pageOf;
    QSet<QString> ownPages;
    for (const auto& [name, page] : entries) {
      pageOf.insert(textKey(name), page.isEmpty() ? name : page);
      if (page.isEmpty()) ownPages.insert(name);
    }
    for (const auto& [name, page] : entries) {
      if (page.isEmpty()) continue;
      QVERIFY2(textKey(name) != textKey(page), qPrintable("tab adds nothing: " + name));
      QVERIFY2(ownPages.contains(page), qPrintable(name + " links to " + page + ", which no entry names"));
      const qsizetype dot = name.lastIndexOf(u'.');
      const QString owner = dot < 0 ? QString() : name.left(dot);
      if (pageOf.contains(textKey(owner)))
        QVERIFY2(page == pageOf.value(textKey(owner)), qPrintable(name + " links to " + page + ", not to " + owner));
    }
  }
};

ZOB_REGISTER_TEST(TestBuiltInXojoTypes)
#include "tst_BuiltInXojoTypes.moc"
