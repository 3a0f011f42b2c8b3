/*
 * Checks which rows a template popup receives, as texts and tags, for different registered sets,
 * folder states and flags, and that a popup already holding rows is not filled again. Before each
 * data row, init sets up a fresh temporary folder, an empty registry and a recording desktop.
 * loadSets then writes the template folders and calls Initialize, which must happen before the
 * popup is filled. cleanup takes back these process-wide settings.
 */
#include "TemplateTestSupport.h"
#include "platform/BundleResources.h"
#include "platform/DesktopActions.h"
#include "support/RecordingDesktopActions.h"
#include "support/TestRegistry.h"
#include "templates/zobTemplates.h"

#include <QTemporaryDir>
#include <QtTest>
#include <memory>

using namespace zobTemplates;

class TemplateMenusTest : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();
  void rows_data();
  void rows();
  void filledPopupIsLeftAlone();

 private:
  // Registers the built-in set when asked and one custom set per name.
  void loadSets(bool withBuiltIn, const QStringList& customNames);

  std::unique_ptr<QTemporaryDir> pDir;
  RecordingDesktopActions pDesktop;
};

void TemplateMenusTest::init() {
  pDir = std::make_unique<QTemporaryDir>();
  QVERIFY(pDir->isValid());
  BundleResources::setResourcesFolderForTesting(pDir->filePath("Resources"));
  ResetForTesting();
  // A new recorder starts the beep count afresh, so beeps from an earlier test cannot reach the
  // comparisons.
  pDesktop = RecordingDesktopActions();
  DesktopActions::setCurrent(&pDesktop);
}

void TemplateMenusTest::cleanup() {
  // The desktop was registered by address, so it is withdrawn before this object can go away.
  DesktopActions::setCurrent(nullptr);
  ResetForTesting();
  BundleResources::resetResourcesFolder();
  pDir.reset();
}

void TemplateMenusTest::loadSets(bool withBuiltIn, const QStringList& customNames) {
  if (withBuiltIn) QVERIFY(makeFolder(pDir->filePath("Resources/") + kBuiltInTemplateFolderName, minimalSet()));
  for (const QString& name : customNames) QVERIFY(makeFolder(pDir->filePath("Custom/") + name, minimalSet()));
  // Made even when no custom names are given, so Initialize is handed a folder that exists.
  QVERIFY(makeFolder(pDir->filePath("Custom")));
  Initialize(FileLocation(pDir->filePath("Custom")));
}

void TemplateMenusTest::rows_data() {
  QTest::addColumn<bool>("withBuiltIn");
  QTest::addColumn<QStringList>("customSets");
  QTest::addColumn<bool>("folderExists");
  QTest::addColumn<bool>("builtInOnly");
  QTest::addColumn<bool>("problemsRow");
  QTest::addColumn<QStringList>("texts");
  QTest::addColumn<QList<int>>("tags");

  const QString builtIn = kBuiltInTemplateDisplayName;
  const QString open = kOpenCustomTemplatesFolderRow;
  const QString select = kSelectTemplatesFolderRow;
  const QString problems = kShowTemplateProblemsRow;

  // Tags number the template sets: the built-in set has 0 and "Mine" has 1. Separators, shown as
  // "-", and command rows have -1.
  QTest::newRow("panel, custom folder") << true << QStringList({"Mine"}) << true << false << true
                                        << QStringList({builtIn, "-", "Mine", "-", open, "-", problems})
                                        << QList<int>({0, -1, 1, -1, -1, -1, -1});
  // "Mine" is still registered here, but without the custom folder its row and one separator are
  // left out, and the select row replaces the open row.
  QTest::newRow("panel, no custom folder")
      << true << QStringList({"Mine"}) << false << false << true << QStringList({builtIn, "-", select, "-", problems})
      << QList<int>({0, -1, -1, -1, -1});
  // The separators stay even with no set between them, hence two in a row at the top.
  QTest::newRow("panel, nothing registered")
      << false << QStringList() << true << false << true << QStringList({"-", "-", open, "-", problems})
      << QList<int>({-1, -1, -1, -1, -1});
  // Both rows show the same text, so the tags 0 and 1 are what tells them apart.
  QTest::newRow("same name in both kinds")
      << true << QStringList({builtIn}) << true << false << false << QStringList({builtIn, "-", builtIn, "-", open})
      << QList<int>({0, -1, 1, -1, -1});
  QTest::newRow("clone dialog") << true << QStringList({"Mine"}) << true << true << false << QStringList({builtIn})
                                << QList<int>({0});
  QTest::newRow("clone dialog, no built-in set")
      << false << QStringList({"Mine"}) << false << true << false << QStringList() << QList<int>();
  QTest::newRow("built-in only, problems row") << true << QStringList({"Mine"}) << true << true << true
                                               << QStringList({builtIn, "-", problems}) << QList<int>({0, -1, -1});
}

void TemplateMenusTest::rows() {
  QFETCH(bool, withBuiltIn);
  QFETCH(QStringList, customSets);
  QFETCH(bool, folderExists);
  QFETCH(bool, builtInOnly);
  QFETCH(bool, problemsRow);
  QFETCH(QStringList, texts);
  QFETCH(QList<int>, tags);
  loadSets(withBuiltIn, customSets);
  // The folder on disk exists in all rows; the popup's view of it comes from this status, which
  // must stay alive while the popup is filled.
  FixedFolderStatus status(folderExists);

  RecordingPopup popup;
  PopulateTemplatesPopup(popup, builtInOnly, problemsRow);
  QCOMPARE(popup.texts(), texts);
  QCOMPARE(popup.tags(), tags);
  QCOMPARE(pDesktop.beeps, 0);
}

void TemplateMenusTest::filledPopupIsLeftAlone() {
  loadSets(true, {"Mine"});
  FixedFolderStatus status(true);
  RecordingPopup popup;
  PopulateTemplatesPopup(popup, false, true);
  const QStringList first = popup.texts();
  QCOMPARE(first.size(), 7);

  // The flags differ from the first call, so a refill would show: built-in only without the
  // problems row would leave a single row instead of seven.
  PopulateTemplatesPopup(popup, true, false);
  QCOMPARE(popup.texts(), first);
  QCOMPARE(pDesktop.beeps, 1);

  RecordingPopup other;
  // A row from elsewhere blocks filling as well: what matters is that the popup holds something,
  // not who filled it.
  other.AddRow("chosen earlier", 5);
  PopulateTemplatesPopup(other, false, false);
  QCOMPARE(other.texts(), QStringList({"chosen earlier"}));
  QCOMPARE(pDesktop.beeps, 2);
}

ZOB_REGISTER_TEST(TemplateMenusTest)
#include "tst_TemplateMenus.moc"
