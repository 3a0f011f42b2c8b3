#include "docbuild/BuiltInXojoTypeTable.h"
#include "docbuild/LanguageReferenceLinks.h"
#include "selection/zobDocSetOptions.h"
#include "support/PageChecker.h"
#include "support/TestRegistry.h"
#include "WrittenPages.h"

#include <QDirIterator>
#include <QMap>
#include <QtTest>
#include <memory>

// The shape library built with the built-in template in each way a build
// may link the language's built-in types. A set stored without the option
// writes, byte for byte, what a set without it wrote before, also where its
// stored flag reads as off; another address stands in every place the
// reference's own stood; and a set without reference links writes, byte for
// byte, what a build that knows no built-in type writes: each such name as
// the template writes a name it cannot link, its own types linked.
class tst_ReferenceLinkPages : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void cleanupTestCase();
  void setsWithoutTheOptionWriteWhatTheyWrote_data();
  void setsWithoutTheOptionWriteWhatTheyWrote();
  void anotherAddressTakesTheOwnsPlace_data();
  void anotherAddressTakesTheOwnsPlace();
  void withoutReferenceLinksTheNamesStandPlain_data();
  void withoutReferenceLinksTheNamesStandPlain();

 private:
  using Files = QMap<QString, QByteArray>;  // by path under the output
  // Builds the set with the option row ("(absent)" for none) into a folder
  // of its own; the files it wrote.
  Files Build(const QString& option, const LanguageReferenceLinks& referenceLinks);
  // The first file that differs from the expected, or "" when none does.
  static QString FirstDifference(const Files& actual, const Files& expected);

  std::unique_ptr<QTemporaryDir> pOut;
  std::unique_ptr<DocBuildFixture> pFixture;
  qint64 pDocSet = 0;
  int pBuilds = 0;
  Files pAsStored;  // option absent, no address handed: as every set stored before the option
  Files pNoTypeKnown;  // the same, built while the table of built-in types was empty
};

namespace {

const QByteArray kOwn = "https://docs.xojo.com/";

}  // namespace

tst_ReferenceLinkPages::Files tst_ReferenceLinkPages::Build(const QString& option,
                                                            const LanguageReferenceLinks& referenceLinks) {
  DocBuildFixture::Options options;
  if (option != "(absent)") options.append({zobDocSetOptions::kNoLanguageReferenceLinks, option});
  pFixture->SetOptions(pDocSet, options);
  const QString root = BuildDocSetInto(pFixture->db(), pDocSet, pOut->filePath(QString::number(++pBuilds)), referenceLinks);
  Files files;
  if (root.isEmpty()) return files;
  QDirIterator it(root, QDir::Files, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString path = it.next();
    QFile file(path);
    if (file.open(QIODevice::ReadOnly)) files.insert(QDir(root).relativeFilePath(path), file.readAll());
  }
  return files;
}

QString tst_ReferenceLinkPages::FirstDifference(const Files& actual, const Files& expected) {
  if (actual.keys() != expected.keys()) return QStringLiteral("(the files written)");
  for (auto it = actual.cbegin(); it != actual.cend(); ++it)
    if (it.value() != expected.value(it.key())) return it.key();
  return QString();
}

void tst_ReferenceLinkPages::initTestCase() {
  UseBundledTemplatesAndTypes();
  pOut = NewPagesFolder();
  QVERIFY(pOut->isValid());
  pFixture = std::make_unique<DocBuildFixture>("Default Template", "Default", false);
  pDocSet = AddShapeLibrarySet(*pFixture);
  pAsStored = Build("(absent)", LanguageReferenceLinks());
  QVERIFY(!pAsStored.isEmpty());
  // The set links to the reference and to its own pages alike.
  qsizetype reference = 0, own = 0;
  for (const QByteArray& text : pAsStored) {
    reference += text.count("<a class=\"type\" href=\"" + kOwn);
    own += text.count("<a class=\"type\" href=\"Geometry.");
  }
  QVERIFY2(reference > 20 && own > 20, qPrintable(QString("%1 %2").arg(reference).arg(own)));

  BuiltInXojoTypeTable::Shared() = BuiltInXojoTypeTable();
  pNoTypeKnown = Build("(absent)", LanguageReferenceLinks());
  BuiltInXojoTypeTable::Shared().SetupBuiltInXojoTypes();
  QVERIFY(!pNoTypeKnown.isEmpty());
  QVERIFY(!FirstDifference(pNoTypeKnown, pAsStored).isEmpty());
}

void tst_ReferenceLinkPages::cleanupTestCase() {
  pFixture.reset();
  ForgetBundledTemplates();
}

void tst_ReferenceLinkPages::setsWithoutTheOptionWriteWhatTheyWrote_data() {
  QTest::addColumn<QString>("option");
  QTest::addColumn<QString>("address");  // handed to the build; "" none
  QTest::newRow("stored 0") << "0" << "";
  QTest::newRow("stored empty") << "" << "";
  QTest::newRow("the own address handed in") << "(absent)" << QString::fromLatin1(kOwn);
}

void tst_ReferenceLinkPages::setsWithoutTheOptionWriteWhatTheyWrote() {
  QFETCH(QString, option);
  QFETCH(QString, address);
  const Files files = Build(option, LanguageReferenceLinks(address));
  QCOMPARE(FirstDifference(files, pAsStored), QString());
}

void tst_ReferenceLinkPages::anotherAddressTakesTheOwnsPlace_data() {
  QTest::addColumn<QString>("address");
  QTest::newRow("a mirror") << "http://localhost:8080/xojo/";
  QTest::newRow("a query for the page") << "https://example.org/find?page=";
}

void tst_ReferenceLinkPages::anotherAddressTakesTheOwnsPlace() {
  QFETCH(QString, address);
  const Files files = Build("(absent)", LanguageReferenceLinks(address));
  Files expected;
  for (auto it = pAsStored.cbegin(); it != pAsStored.cend(); ++it)
    expected.insert(it.key(), QByteArray(it.value()).replace(kOwn, address.toUtf8()));
  QCOMPARE(FirstDifference(files, expected), QString());
}

void tst_ReferenceLinkPages::withoutReferenceLinksTheNamesStandPlain_data() {
  QTest::addColumn<QString>("address");
  QTest::newRow("the own") << "";
  QTest::newRow("a mirror handed in") << "http://localhost:8080/xojo/";
}

void tst_ReferenceLinkPages::withoutReferenceLinksTheNamesStandPlain() {
  QFETCH(QString, address);
  const Files files = Build("1", LanguageReferenceLinks(address));
  QCOMPARE(FirstDifference(files, pNoTypeKnown), QString());
  for (auto it = files.cbegin(); it != files.cend(); ++it)
    QVERIFY2(!it.value().contains("://"), qPrintable(it.key()));

  const Checker checker = FindChecker(QStringLiteral(ZOBRIN_HTMLCHECK_DIR));
  REQUIRE_CHECKER(checker);
  QStringList pages;
  for (const QString& file : files.keys())
    if (file.endsWith(".html")) pages << pOut->filePath(QString::number(pBuilds) + "/" + file);
  const RunResult result = ValidateHtml(checker, pages);
  QVERIFY2(result.exitCode == 0, qPrintable(result.output));
}

ZOB_REGISTER_TEST(tst_ReferenceLinkPages)
#include "tst_ReferenceLinkPages.moc"
