/*
 * Loads the bundled templates once for the whole test class, then checks the registered set's
 * metadata and parses its index and sub-page texts into TemplateNode trees. The registry and the
 * resources folder are state shared beyond this class, so initTestCase sets the folder before it
 * initializes the registry, and cleanupTestCase undoes both. The two tests look the set up again
 * by its display name and change nothing in it.
 */
#include "platform/BundleResources.h"
#include "platform/FileLocation.h"
#include "support/TestRegistry.h"
#include "templates/TemplateNode.h"
#include "templates/zobTemplates.h"

#include <QtTest>

// The built-in set as the registry loads it from the bundle: registered
// under its display name with its style, and every template parsed whole.
class tst_BuiltInTemplateSet : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void cleanupTestCase();
  void isRegisteredWithItsStyleAndPages();
  void everyTemplateParsesToItsEnd_data();
  void everyTemplateParsesToItsEnd();
};

namespace {
const QString kSetName = QStringLiteral("Default Template");
}

void tst_BuiltInTemplateSet::initTestCase() {
  BundleResources::setResourcesFolderForTesting(QStringLiteral(ZOBRIN_RESOURCES_DIR));
  // Reset first, so that sets registered by an earlier test class cannot stand in for the ones
  // read from this folder.
  zobTemplates::ResetForTesting();
  zobTemplates::Initialize(FileLocation());
}

void tst_BuiltInTemplateSet::cleanupTestCase() {
  zobTemplates::ResetForTesting();
  BundleResources::resetResourcesFolder();
}

void tst_BuiltInTemplateSet::isRegisteredWithItsStyleAndPages() {
  const zobTemplateSetRef set = zobTemplates::GetTemplateSet(zobTemplates::BuiltIn, kSetName);
  QVERIFY(set);
  QCOMPARE(zobTemplates::CountSkippedBuiltInTemplateNames(), qint64(0));
  QCOMPARE(set->TemplateFileFormatVersion(), qint64(1));
  QVERIFY(!set->MismatchedTemplateFileFormatVersion());
  QVERIFY(zobTemplates::TemplateWithStyleExists(zobTemplates::BuiltIn, kSetName, "Default"));
  QVERIFY(set->MultiSourceIndexContents().contains("<!--ZOB:LOOP:SOURCES-->"));
  QVERIFY(set->MultiSourceIndexContents().contains("<!--ZOB:ENDLOOP:SOURCES-->"));
  // The page name doubles as the failure message, which tells which template is absent.
  for (const char* page : {"Element", "SubElement", "Method", "Property", "Constant", "Enumeration", "Structure"})
    QVERIFY2(set->HasSubPageTemplate(page), page);
}

void tst_BuiltInTemplateSet::everyTemplateParsesToItsEnd_data() {
  QTest::addColumn<QString>("page");
  for (const char* page : {"index", "Element", "SubElement", "Method", "Property", "Constant", "Enumeration",
                           "Structure"})
    QTest::newRow(page) << QString::fromLatin1(page);
}

// An unknown or misspelt directive silently drops the rest of the text it
// stands in, so a whole parse is one whose walk still ends the document.
void tst_BuiltInTemplateSet::everyTemplateParsesToItsEnd() {
  QFETCH(QString, page);
  const zobTemplateSetRef set = zobTemplates::GetTemplateSet(zobTemplates::BuiltIn, kSetName);
  QVERIFY(set);
  const QByteArray text = page == "index" ? set->MainTemplateContents() : set->SubPageTemplateContents(page);
  QVERIFY(!text.isEmpty());
  // The stack starts empty and must be empty again once the root is built: an entry left on it
  // would be a page opened and not closed.
  PageStack stack;
  const TemplateNode root(QString::fromUtf8(text), set.get(), "Default", stack);
  QVERIFY(stack.isEmpty());
  const QString walk = root.TestWalk();
  // On failure the last 300 characters of the walk show where the text broke off.
  QVERIFY2(walk.endsWith("</body>\n</html>\n"), qPrintable(walk.right(300)));
  QVERIFY2(!walk.contains("<!--ZOB:"), qPrintable(walk));
}

ZOB_REGISTER_TEST(tst_BuiltInTemplateSet)
#include "tst_BuiltInTemplateSet.moc"
