// The documentation-set panel's build buttons on two scanned projects with
// the built-in template, and its template rows reaching the application
// object, in a main window.

#include "PanelsFixture.h"
#include "dialogs/win_Processing.h"
#include "platform/KillableThread.h"
#include "support/DocBuildFixture.h"
#include "support/TestRegistry.h"
#include "templates/TemplateTestSupport.h"
#include "templates/zobTemplates.h"
#include "toolkit/PopupMenu.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

namespace {

// The registry as the application loads it: the bundle's built-in set and
// no custom folder.
struct BundleTemplates {
  BundleTemplates() {
    zobTemplates::ResetForTesting();
    zobTemplates::Initialize(FileLocation());
  }
  ~BundleTemplates() { zobTemplates::ResetForTesting(); }
};

// Waits out the build behind the processing window.
void WaitForTheBuild() {
  ModalRunner::AddScript([](QDialog& shown) {
    auto* processing = qobject_cast<win_Processing*>(&shown);
    QVERIFY(processing);
    processing->Thread()->wait();
    QCoreApplication::processEvents();
    shown.hide();
  });
}

QStringList PopupRows(const toolkit::PopupMenu& popup) {
  QStringList rows;
  for (int row = 0; row < popup.RowCount(); ++row) rows << popup.RowText(row);
  return rows;
}

}  // namespace

class DocSetBuildTest : public QObject {
  Q_OBJECT

 private slots:
  void cleanup() { ModalRunner::EndScripting(); }

  // Build and Build and Preview save the panel's edits first, so the build
  // writes under the top-level folder just typed; then Build shows that
  // folder and Build and Preview opens each source's index page.
  void buildSavesFirst_data() {
    QTest::addColumn<bool>("preview");
    QTest::newRow("Build") << false;
    QTest::newRow("Build and Preview") << true;
  }
  void buildSavesFirst() {
    QFETCH(bool, preview);
    BundleTemplates templates;
    DocBuildFixture docs(zobTemplates::kBuiltInTemplateDisplayName, QStringLiteral("Default"), false);
    QTemporaryDir output;
    PanelsServices f;  // its window closes before the database goes
    DetailsDocSetContainer* panel = f.OpenDocSet(docs.database.file(), docs.manualID);
    QVERIFY(panel);
    QCOMPARE(panel->l_TemplateWarning->text(), QString());
    panel->cb_UseTopLevelFolder->click();
    panel->tf_TopLevelFolderName->setText(QStringLiteral("Top"));
    f.files.answer = output.path();
    WaitForTheBuild();
    (preview ? panel->b_BuildAndPreview : panel->b_Build)->click();

    QCOMPARE(f.boxes.shown, QStringList());
    QCOMPARE(ModalRunner::PendingScripts(), 0);
    RowSetRef stored = docs.db()->SQLSelect(QStringLiteral(
        "SELECT value FROM docSetOptions WHERE name='topLevelFolderName' AND docSetID=") + QString::number(docs.manualID));
    QVERIFY(stored && stored->RowCount() == 1);
    QCOMPARE(stored->TextColumn("value"), QStringLiteral("Top"));
    const QString top = QDir(output.path()).filePath(QStringLiteral("Top"));
    QVERIFY(QFileInfo(top).isDir());
    if (preview) {
      QVERIFY(f.desktop.shownFolders.isEmpty());
      QCOMPARE(f.desktop.openedUrls.size(), 2);  // one index page per source
      for (const QUrl& page : f.desktop.openedUrls) {
        QVERIFY2(page.toLocalFile().startsWith(top + "/"), qPrintable(page.toString()));
        QCOMPARE(QFileInfo(page.toLocalFile()).fileName(), QStringLiteral("index.html"));
        QVERIFY(QFileInfo::exists(page.toLocalFile()));
      }
    } else {
      QVERIFY(f.desktop.openedUrls.isEmpty());
      QCOMPARE(f.desktop.shownFolders, QStringList({QDir::toNativeSeparators(top)}));
    }
    // The save marked a rebuild and the build took the mark away.
    QCOMPARE(f.SideBarStatus(docs.manualID), zobDocSetItem::eStatus::NoChanges);
    QCOMPARE(f.desktop.beeps, 0);
  }

  // "Select Templates Folder..." asks the application for the folder; the
  // reload it starts rebuilds the popup in place, keeping the choice.
  void selectingTheTemplatesFolder() {
    BundleTemplates templates;
    PanelsFixture f;
    CustomTemplatesFolderStatus::setCurrent(&f.app);
    QTemporaryDir custom;
    QVERIFY(makeFolder(custom.filePath(QStringLiteral("Mine")), minimalSet()));
    const QString builtIn = zobTemplates::kBuiltInTemplateDisplayName;
    DetailsDocSetContainer* panel = f.OpenDocSet(1);
    QVERIFY(panel);
    QCOMPARE(PopupRows(*panel->pop_Templates),
             QStringList({builtIn, "-", "Select Templates Folder...", "-", "Show Template Problems..."}));
    f.files.answer = custom.path();
    panel->pop_Templates->SetSelectedIndex(2);

    QCOMPARE(f.files.asked.size(), 1);
    QCOMPARE(f.files.asked[0].kind, QStringLiteral("folder"));
    QCOMPARE(PopupRows(*panel->pop_Templates), QStringList({builtIn, "-", "Mine", "-", "Open Custom Templates Folder...",
                                                            "-", "Show Template Problems..."}));
    QCOMPARE(panel->pop_Templates->SelectedIndex(), 0);
    QCOMPARE(panel->l_TemplateWarning->text(), QString());

    // The folder row opens it; the problems row says there are none.
    panel->pop_Templates->SetSelectedIndex(4);
    QCOMPARE(f.desktop.shownFolders, QStringList({custom.path()}));
    panel->pop_Templates->SetSelectedIndex(6);
    QCOMPARE(f.boxes.shown, QStringList({"No template problems were found."}));
    QCOMPARE(panel->pop_Templates->SelectedIndex(), 0);
    CustomTemplatesFolderStatus::setCurrent(nullptr);
  }
};

ZOB_REGISTER_TEST(DocSetBuildTest)
#include "tst_DocSetBuild.moc"
