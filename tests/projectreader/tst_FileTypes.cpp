/*
 * Checks the shared file type records and how the registry turns a filter text into name filters
 * for a file dialog. The records are reached through accessor functions that give null until
 * InitFileTypes has run, so the first test must run before any other calls ensureBuilt. Taking a
 * record's text form also registers it, changing it withdraws it, and the registry finds records
 * by display name. That registry is shared by the whole process, so tests adding their own records
 * let them go out of scope again.
 */
#include "support/TestRegistry.h"

#include "platform/AppIdentity.h"
#include "projectreader/FileTypeRegistry.h"
#include "projectreader/FileTypes.h"

#include <QtTest>
#include <functional>

namespace {

using Accessor = std::function<std::shared_ptr<const FileType>()>;

// Holds the accessor functions and not their results, so the map can be filled before the build
// without keeping null records. The data rows name an accessor by its key here.
const QMap<QString, Accessor>& accessors() {
  static const QMap<QString, Accessor> map{
      {"RBXMLFileTypes.RBXML", RBXMLFileTypes::RBXML},
      {"RBXMLFileTypes.XojoXmlProject", RBXMLFileTypes::XojoXmlProject},
      {"RBVCPFileTypes.XojoProject", RBVCPFileTypes::XojoProject},
      {"GenericFileTypes.TextHtml", GenericFileTypes::TextHtml},
      {"GenericFileTypes.Text", GenericFileTypes::Text},
      {"zob_FileTypes.Zobrin_Database", zob_FileTypes::Zobrin_Database},
  };
  return map;
}

// The types are built once per process, as at start-up; the test that looks
// at them unbuilt runs first.
bool gBuilt = false;
// Tests that need the records call this first, so each also works when run alone. Nothing here
// undoes the build.
void ensureBuilt() {
  if (gBuilt) return;
  InitFileTypes();
  gBuilt = true;
}

QStringList filtersFor(const QString& filterText) {
  return FileTypeRegistry::Shared().NameFilters(filterText);
}

}  // namespace

class FileTypesTest : public QObject {
  Q_OBJECT

 private slots:
  // Qt Test runs the slots in the order they are declared, so this one has to stay at the top.
  void nothingExistsBeforeTheBuild();
  void fileTypeRows_data();
  void fileTypeRows();
  void groupsListTheirRecordsInBuildOrder();
  void dialogFilterTranslation_data();
  void dialogFilterTranslation();
  void changingARegisteredRecordWithdrawsIt();
  void secondRecordUnderARegisteredName();
};

void FileTypesTest::nothingExistsBeforeTheBuild() {
  // Skipped and not failed, because a finished build cannot be taken back within the run.
  if (gBuilt) QSKIP("the file types are already built in this run");
  for (const Accessor& accessor : accessors()) QVERIFY(accessor() == nullptr);
  QVERIFY(RBXMLFileTypes::pAllFileTypes().isEmpty());
  QVERIFY(RBVCPFileTypes::pAllFileTypes().isEmpty());
  QVERIFY(GenericFileTypes::pAllFileTypes().isEmpty());
  QVERIFY(zob_FileTypes::pAllFileTypes().isEmpty());
  QCOMPARE(RBVCPFileTypes::All(), QStringLiteral("Xojo Project;"));
  // The filter is a constant, but without the registration it offers nothing.
  QVERIFY(filtersFor(RBVCPFileTypes::All()).isEmpty());
}

void FileTypesTest::fileTypeRows_data() {
  QTest::addColumn<QString>("accessor");
  QTest::addColumn<QString>("displayName");
  QTest::addColumn<QString>("extensions");
  QTest::addColumn<QString>("macType");
  QTest::addColumn<QString>("macCreator");
  QTest::addColumn<bool>("imported");
  QTest::addColumn<QString>("conformsTo");
  QTest::addColumn<QString>("uniformTypeIdentifier");
  // A null string compares equal to an empty one, so this matches a field whether it was left
  // unset or set to empty text.
  const QString none;
  QTest::newRow("RBXML") << "RBXMLFileTypes.RBXML" << "RBXML" << "xml" << none << none << true
                         << none << none;
  QTest::newRow("XML project") << "RBXMLFileTypes.XojoXmlProject" << "xojo_xml_project"
                               << "xojo_xml_project" << none << none << true << none << none;
  // Extensions are given back exactly as stored, with dots in some records and without in others;
  // only the dialog filter evens this out.
  QTest::newRow("project") << "RBVCPFileTypes.XojoProject" << "Xojo Project"
                           << "xojo_project;rbvcp" << none << none << true << none << none;
  QTest::newRow("HTML") << "GenericFileTypes.TextHtml" << "text/html" << ".htm;.html" << "TEXT"
                        << "????" << true << none << "public.html";
  QTest::newRow("text") << "GenericFileTypes.Text" << "text/plain" << ".txt" << "TEXT" << "????"
                        << true << none << "public.text";
  // The one record here that is not imported, and the one with a type it conforms to. Its
  // identifier is derived from the application's own, so the row follows a change of that.
  QTest::newRow("database") << "zob_FileTypes.Zobrin_Database" << "Zobrin Database" << "zobrin"
                            << none << none << false << "public.data"
                            << AppIdentity::identifier() + ".database";
}

void FileTypesTest::fileTypeRows() {
  QFETCH(QString, accessor);
  QFETCH(QString, displayName);
  QFETCH(QString, extensions);
  QFETCH(QString, macType);
  QFETCH(QString, macCreator);
  QFETCH(bool, imported);
  QFETCH(QString, conformsTo);
  QFETCH(QString, uniformTypeIdentifier);
  ensureBuilt();

  // An unknown key would give an empty function, and calling that throws, so the accessor column
  // must match the map's keys exactly.
  const Accessor get = accessors().value(accessor);
  const std::shared_ptr<const FileType> type = get();
  QVERIFY(type != nullptr);
  QVERIFY(get() == type);  // one shared record
  QCOMPARE(type->DisplayName(), displayName);
  QCOMPARE(type->Extensions(), extensions);
  QCOMPARE(type->MacType(), macType);
  QCOMPARE(type->MacCreator(), macCreator);
  // Empty for all rows, even where the display name itself looks like a MIME type, such as
  // text/html.
  QCOMPARE(type->MIMEType(), QString());
  QCOMPARE(type->Imported(), imported);
  QCOMPARE(type->ConformsTo(), conformsTo);
  QCOMPARE(type->UniformTypeIdentifier(), uniformTypeIdentifier);

  // Built registered; taking the text form again registers nothing more.
  QVERIFY(type->IsRegistered());
  const qsizetype registrations = FileTypeRegistry::Shared().Count();
  QCOMPARE(type->ToText(), displayName);
  QCOMPARE(FileTypeRegistry::Shared().Count(), registrations);
}

void FileTypesTest::groupsListTheirRecordsInBuildOrder() {
  ensureBuilt();
  // The expected lists are made from the accessors' own results, so a missing, additional or
  // reordered record fails the comparison.
  QCOMPARE(RBXMLFileTypes::pAllFileTypes(),
           FileTypeList({RBXMLFileTypes::RBXML(), RBXMLFileTypes::XojoXmlProject()}));
  QCOMPARE(RBVCPFileTypes::pAllFileTypes(), FileTypeList({RBVCPFileTypes::XojoProject()}));
  QCOMPARE(GenericFileTypes::pAllFileTypes(),
           FileTypeList({GenericFileTypes::TextHtml(), GenericFileTypes::Text()}));
  QCOMPARE(zob_FileTypes::pAllFileTypes(), FileTypeList({zob_FileTypes::Zobrin_Database()}));
}

void FileTypesTest::dialogFilterTranslation_data() {
  QTest::addColumn<QString>("filter");
  QTest::addColumn<QStringList>("nameFilters");
  // The display name becomes the caption and the stored "xojo_project;rbvcp" becomes the patterns,
  // separated by a blank.
  QTest::newRow("project filter") << RBVCPFileTypes::All()
                                  << QStringList{"Xojo Project (*.xojo_project *.rbvcp)"};
  QTest::newRow("one text form, no semicolon")
      << "Zobrin Database" << QStringList{"Zobrin Database (*.zobrin)"};
  // The result follows the order of the filter text, not the build order, in which text/html comes
  // first.
  QTest::newRow("leading dots dropped, order kept")
      << "text/plain;text/html;"
      << QStringList{"text/plain (*.txt)", "text/html (*.htm *.html)"};
  QTest::newRow("unregistered name left out")
      << "Nothing Known;RBXML;" << QStringList{"RBXML (*.xml)"};
  // The record is found despite the other case, but the caption repeats the spelling of the filter
  // text.
  QTest::newRow("names ignore case") << "xojo project;"
                                     << QStringList{"xojo project (*.xojo_project *.rbvcp)"};
  QTest::newRow("empty filter") << "" << QStringList{};
}

void FileTypesTest::dialogFilterTranslation() {
  QFETCH(QString, filter);
  QFETCH(QStringList, nameFilters);
  ensureBuilt();
  QCOMPARE(filtersFor(filter), nameFilters);
}

void FileTypesTest::changingARegisteredRecordWithdrawsIt() {
  // Later counts are compared with this one, so the test holds whether or not the file types have
  // been built yet.
  const qsizetype before = FileTypeRegistry::Shared().Count();
  {
    // The inner block ends the record's life before the last two checks, which expect its
    // registration to go with it.
    FileType probe;
    probe.SetDisplayName(QStringLiteral("Probe Type"));
    probe.SetExtensions(QStringLiteral("prb"));
    // Setting a name and extensions does not register a record; the text form taken below does.
    QVERIFY(!probe.IsRegistered());
    QVERIFY(filtersFor(QStringLiteral("Probe Type;")).isEmpty());

    QCOMPARE(probe.ToText(), QStringLiteral("Probe Type"));
    QCOMPARE(filtersFor(QStringLiteral("Probe Type;")), QStringList{"Probe Type (*.prb)"});

    // The change withdraws the registration, so a dialog cannot go on offering the old *.prb
    // pattern.
    probe.SetExtensions(QStringLiteral("prq"));
    QVERIFY(!probe.IsRegistered());
    QVERIFY(filtersFor(QStringLiteral("Probe Type;")).isEmpty());

    // Called only to register the record again; the returned text is not needed.
    probe.ToText();
    QCOMPARE(filtersFor(QStringLiteral("Probe Type;")), QStringList{"Probe Type (*.prq)"});
    // One more than at the start, not two: registering again after the change leaves no second
    // entry.
    QCOMPARE(FileTypeRegistry::Shared().Count(), before + 1);
  }
  QCOMPARE(FileTypeRegistry::Shared().Count(), before);
  QVERIFY(!FileTypeRegistry::Shared().IsRegistered(QStringLiteral("Probe Type")));
}

void FileTypesTest::secondRecordUnderARegisteredName() {
  // The database locate dialog builds its own record with the same name.
  ensureBuilt();
  const QStringList expected{"Zobrin Database (*.zobrin)"};
  {
    FileType local;
    local.SetDisplayName(QStringLiteral("Zobrin Database"));
    local.SetExtensions(QStringLiteral("zobrin"));
    // Two records now share the name, yet the filter must list it once.
    QCOMPARE(filtersFor(local.ToText()), expected);
  }
  // The local record is gone by now, and the shared record must still provide the filter under the
  // same name.
  QCOMPARE(filtersFor(zob_FileTypes::Zobrin_Database()->ToText()), expected);
}

ZOB_REGISTER_TEST(FileTypesTest)
#include "tst_FileTypes.moc"
