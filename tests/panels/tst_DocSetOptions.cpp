/*
 * Checks that the documentation-set options panel shows stored options and builds them back from
 * its controls. Each test starts from template folders that init writes to a temporary directory
 * and loads into zobTemplates, so the popup rows are known in advance. The main test is a table:
 * stored pairs go in through Setup, an optional edit acts on the controls, and the result of
 * BuildOptions is compared as pairs and through MatchesOptions. The loaded sets, desktop and
 * windows are global, so cleanup must undo what init installs.
 */
#include "PanelsFixture.h"
#include "app/AppTestSupport.h"
#include "mainwindow/DetailsDummyContainer.h"
#include "panels/DetailsDocSetContainer.h"
#include "platform/BundleResources.h"
#include "selection/zobDocSetOptions.h"
#include "support/RecordingDesktopActions.h"
#include "support/TestRegistry.h"
#include "templates/TemplateTestSupport.h"
#include "templates/zobTemplates.h"
#include "toolkit/PopupMenu.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QWheelEvent>
#include <QtTest>

namespace {

// "name=value" pairs, in the order given.
std::shared_ptr<zobDocSetOptions> Options(const QStringList& pairs) {
  auto options = std::make_shared<zobDocSetOptions>();
  // The name ends at the first equals sign and the rest is the value, so "style= " keeps its blank
  // and a value may hold further equals signs. A pair without the sign gets an empty value.
  for (const QString& pair : pairs) options->AddOption(pair.section('=', 0, 0), pair.section('=', 1));
  return options;
}

// Turns options back into pairs in one fixed order, whatever order they were stored in, so a plain
// list comparison is enough. A text option prints even when empty, as "style=", while a flag
// prints whenever its value is not empty. A flag kept as "0" would therefore show up as
// "useMultiMarkdown=0" and fail a row that expects it gone.
QStringList Pairs(const zobDocSetOptions& options) {
  QStringList pairs;
  for (const char* name : {"TemplateIsCustom", "templateSet", "style", "defaultReferencingPath",
                              "useTopLevelFolder", "topLevelFolderName", "createTopBreadcrumb",
                              "topLevelBreadcrumbName", "includeConstantInstances", "useMultiMarkdown", "ShowScope",
                              "noLanguageReferenceLinks", "replaceEarlierOutput", "showSourceCode",
                              "sourceLinkAddress"})
    // The six text options are always there; a flag (and the source link
    // address) only while it is on.
    if (!QStringList({"useTopLevelFolder", "createTopBreadcrumb", "includeConstantInstances", "useMultiMarkdown",
                      "ShowScope", "noLanguageReferenceLinks", "replaceEarlierOutput", "showSourceCode",
                      "sourceLinkAddress"})
             .contains(name) ||
        !options.GetOption(name).isEmpty())
      pairs << QString::fromLatin1(name) + "=" + options.GetOption(name);
  return pairs;
}

// Doubles as the name of a custom folder in init, so tests can tell a choice made by kind and name
// from one made by name alone.
const QString kBuiltIn = zobTemplates::kBuiltInTemplateDisplayName;
const QString kSecondBuiltIn = QStringLiteral("Classic");

}  // namespace

// The options the panel shows and builds, and the template and style
// choice: two built-in sets (the first with two styles), custom sets (one
// named like the first built-in one) and a set skipped for its format
// version. The popup's command rows reach the application object, whose
// windows and desktop record what they were asked.
class DocSetOptionsTest : public QObject {
  Q_OBJECT

  std::unique_ptr<QTemporaryDir> pDir;
  RecordingDesktopActions pDesktop;
  RecordingWindows pWindows;
  std::unique_ptr<PanelsTestApp> pApp;

 private slots:
  // Writes the template folders first, because Initialize and LoadBuiltInTemplateForTesting work
  // from them. The recorders are assigned fresh objects, which drops what an earlier test or data
  // row left in them.
  void init() {
    pDir = std::make_unique<QTemporaryDir>();
    BundleResources::setResourcesFolderForTesting(pDir->filePath("Resources"));
    zobTemplates::ResetForTesting();
    pDesktop = RecordingDesktopActions();
    DesktopActions::setCurrent(&pDesktop);
    // Two styles give the first set a list to choose from. They are written Plain first, yet the
    // tests expect Dark in row 0, so the order of the list does not come from the order here.
    QVERIFY(makeFolder(pDir->filePath("Resources/") + zobTemplates::kBuiltInTemplateFolderName,
                       {{"index.html", "<html>main</html>"}, {"Plain.css", "body {}"}, {"Dark.css", "body {}"}}));
    QVERIFY(makeFolder(pDir->filePath("Resources/BuiltInTemplate_Classic"),
                       {{"index.html", "<html>classic</html>"}, {"Paper.css", "body {}"}}));
    QVERIFY(makeFolder(pDir->filePath("Custom/Mine"), minimalSet()));
    QVERIFY(makeFolder(pDir->filePath("Custom/") + kBuiltIn, minimalSet()));
    // The version marker makes this set unfit to load: it must be missing from the popup and
    // appear in the list of template problems.
    QVERIFY(makeFolder(pDir->filePath("Custom/Old"),
                       {{"index.html", "<!--ZOB-Template-File-Format-Version-7--><html/>"}, {"a.css", "b {}"}}));
    zobTemplates::Initialize(FileLocation(pDir->filePath("Custom")));
    // Initialize alone does not give the second set its row: noBuiltInSetSelectsNoSeparator leaves
    // this call out and expects no built-in row, though the Classic folder is still there.
    zobTemplates::LoadBuiltInTemplateForTesting(QStringLiteral("BuiltInTemplate_Classic"), kSecondBuiltIn);
    pWindows = RecordingWindows();
    AppWindows::setCurrent(&pWindows);
    pApp = std::make_unique<PanelsTestApp>();
    pApp->pCustomTemplatesFolder = FileLocation(pDir->filePath("Custom"));
    CustomTemplatesFolderStatus::setCurrent(pApp.get());
  }
  // The application object goes first, while the windows and desktop it was made with are still
  // current. The resources folder is pointed elsewhere before the temporary directory is deleted,
  // so the path never names a removed folder.
  void cleanup() {
    pApp.reset();
    AppWindows::setCurrent(nullptr);
    DesktopActions::setCurrent(nullptr);
    zobTemplates::ResetForTesting();
    BundleResources::setResourcesFolderForTesting(QStringLiteral(ZOBRIN_RESOURCES_DIR));
    pDir.reset();
  }

  // Fixes the row numbers the table below relies on: 0 and 1 are built-in, 2 is a separator, 3 the
  // custom twin, 4 Mine, 6 the folder command and 8 the problems command. The skipped set Old has
  // no row. The panel has its rows once it is in a holder, without Setup.
  void openedPanelListsTheSets() {
    DetailsDummyContainer holder;
    auto* panel = new DetailsDocSetContainer;
    holder.ReplaceContents(panel, true, true);
    QStringList rows;
    for (int row = 0; row < panel->pop_Templates->RowCount(); ++row) rows << panel->pop_Templates->RowText(row);
    QCOMPARE(rows, QStringList({kBuiltIn, kSecondBuiltIn, "-", kBuiltIn, "Mine", "-",
                                "Open Custom Templates Folder...", "-", "Show Template Problems..."}));
    QCOMPARE(panel->pop_Templates->SelectedIndex(), 0);
    QCOMPARE(panel->pop_Style->RowCount(), 2);
    QCOMPARE(panel->pop_Style->SelectedIndex(), 0);
  }

  // Setup, an optional edit, then what the panel shows and builds.
  void setupAndBuild_data() {
    QTest::addColumn<QStringList>("stored");
    QTest::addColumn<QString>("edit");
    QTest::addColumn<int>("templateRow");  // -1 none
    QTest::addColumn<QString>("templateWarning");
    QTest::addColumn<QString>("styleWarning");
    QTest::addColumn<QStringList>("built");
    // What MatchesOptions must answer. A stored list with fewer than the six text options does not
    // match even when nothing was edited, as the rows for the second built-in set and the skipped
    // set show.
    QTest::addColumn<bool>("matches");
    // Never true together with matches. Both are false in one case, when the referencing path is
    // the only difference.
    QTest::addColumn<bool>("rebuild");

    // A complete set in the panel's own form: the six text options in the order Pairs prints them,
    // and no flags. Rows that change it work on a copy, since << and replaceInStrings alter the
    // list they are called on.
    const QStringList saved = {"TemplateIsCustom=", "templateSet=" + kBuiltIn, "style=Dark",
                               "defaultReferencingPath=", "topLevelFolderName=", "topLevelBreadcrumbName="};
    QTest::newRow("new set: first set, first style, six options")
        << QStringList() << "" << 0 << "" << ""
        << QStringList({"TemplateIsCustom=", "templateSet=" + kBuiltIn, "style=Dark", "defaultReferencingPath=",
                        "topLevelFolderName=", "topLevelBreadcrumbName="})
        << false << true;
    QTest::newRow("saved set left unedited") << saved << "" << 0 << "" << "" << saved << true << false;
    QTest::newRow("only the referencing path")
        << saved << "path" << 0 << "" << ""
        << QStringList({"TemplateIsCustom=", "templateSet=" + kBuiltIn, "style=Dark",
                        "defaultReferencingPath=../x", "topLevelFolderName=", "topLevelBreadcrumbName="})
        << false << false;
    QTest::newRow("checked and unchecked again") << saved << "toggle" << 0 << "" << "" << saved << true << false;
    QTest::newRow("reference links left off, as stored")
        << (QStringList(saved) << "noLanguageReferenceLinks=1") << "" << 0 << "" << ""
        << (QStringList(saved) << "noLanguageReferenceLinks=1") << true << false;
    QTest::newRow("reference links turned off")
        << saved << "no reference links" << 0 << "" << "" << (QStringList(saved) << "noLanguageReferenceLinks=1")
        << false << true;
    // Stored sets have no row and keep renaming aside; a set made now has
    // it on. Either way the box changes the build, so the set awaits one.
    QTest::newRow("earlier output replaced, as made")
        << (QStringList(saved) << "replaceEarlierOutput=1") << "" << 0 << "" << ""
        << (QStringList(saved) << "replaceEarlierOutput=1") << true << false;
    QTest::newRow("earlier output replaced, ticked on a stored set")
        << saved << "replace earlier output" << 0 << "" << "" << (QStringList(saved) << "replaceEarlierOutput=1")
        << false << true;
    QTest::newRow("earlier output kept, ticked off")
        << (QStringList(saved) << "replaceEarlierOutput=1") << "replace earlier output" << 0 << "" << "" << saved
        << false << true;
    QTest::newRow("reference links turned on again")
        << (QStringList(saved) << "noLanguageReferenceLinks=1") << "no reference links" << 0 << "" << "" << saved
        << false << true;
    const QStringList shown = QStringList(saved) << "showSourceCode=1" << "sourceLinkAddress=https://example.org/r";
    QTest::newRow("source code shown with links, as stored") << shown << "" << 0 << "" << "" << shown << true << false;
    QTest::newRow("source code turned on with a link address")
        << saved << "source code" << 0 << "" << "" << shown << false << true;
    QTest::newRow("link address cleared")
        << shown << "no source link" << 0 << "" << "" << (QStringList(saved) << "showSourceCode=1") << false << true;
    // The box shows off for a stored "0", and an off box builds no option. The flag thus
    // disappears, which counts as a difference and as a reason to rebuild.
    QTest::newRow("stored 0 reads unchecked and is dropped")
        << (QStringList(saved) << "useMultiMarkdown=0") << "" << 0 << "" << "" << saved << false << true;
    QTest::newRow("second built-in set")
        << QStringList({"TemplateIsCustom=", "templateSet=" + kSecondBuiltIn, "style=Paper"}) << "" << 1 << "" << ""
        << QStringList({"TemplateIsCustom=", "templateSet=" + kSecondBuiltIn, "style=Paper",
                        "defaultReferencingPath=", "topLevelFolderName=", "topLevelBreadcrumbName="})
        << false << true;
    // Rows 0 and 3 show the same text; TemplateIsCustom=1 is what picks row 3. The stored list
    // lacks three text options, so it does not match although the choice itself is unchanged.
    QTest::newRow("custom set chosen by kind")
        << QStringList({"TemplateIsCustom=1", "templateSet=" + kBuiltIn, "style=style"}) << "" << 3 << "" << ""
        << QStringList({"TemplateIsCustom=1", "templateSet=" + kBuiltIn, "style=style", "defaultReferencingPath=",
                        "topLevelFolderName=", "topLevelBreadcrumbName="})
        << false << true;
    // With no such set there are no styles to choose from either, so both names show in the
    // warnings and must come back unchanged from BuildOptions. Otherwise merely opening and
    // leaving the panel would replace the stored choice.
    const QStringList gone = {"TemplateIsCustom=1", "templateSet=Gone", "style=Blue", "defaultReferencingPath=",
                              "topLevelFolderName=", "topLevelBreadcrumbName="};
    QTest::newRow("custom set not loaded keeps its kind") << gone << "" << -1 << "Gone" << "Blue" << gone << true
                                                          << false;
    // No custom set of the name, though a built-in one bears it: the choice
    // is not loaded, and its kind stays; the first built-in set too.
    const QStringList customClassic = {"TemplateIsCustom=1", "templateSet=" + kSecondBuiltIn, "style=Paper",
                                       "defaultReferencingPath=", "topLevelFolderName=", "topLevelBreadcrumbName="};
    QTest::newRow("custom set named like a built-in one, not loaded")
        << customClassic << "" << -1 << kSecondBuiltIn << "Paper" << customClassic << true << false;
    const QStringList customTwin = {"TemplateIsCustom=1", "templateSet=" + kBuiltIn, "style=style",
                                    "defaultReferencingPath=", "topLevelFolderName=", "topLevelBreadcrumbName="};
    QTest::newRow("custom twin of the first built-in set gone")
        << customTwin << "no custom twin" << -1 << kBuiltIn << "style" << customTwin << true << false;
    QTest::newRow("skipped set stands in the warning")
        << QStringList({"TemplateIsCustom=1", "templateSet=Old", "style=a"}) << "" << -1 << "Old" << "a"
        << QStringList({"TemplateIsCustom=1", "templateSet=Old", "style=a", "defaultReferencingPath=",
                        "topLevelFolderName=", "topLevelBreadcrumbName="})
        << false << true;
    // A stored name of blanks is a name, one no set or style bears.
    const QStringList blankSet = {"TemplateIsCustom=", "templateSet=   ", "style=Dark", "defaultReferencingPath=",
                                  "topLevelFolderName=", "topLevelBreadcrumbName="};
    QTest::newRow("template name of blanks keeps its warning")
        << blankSet << "" << -1 << "   " << "Dark" << blankSet << true << false;
    const QStringList blankStyle = QStringList(saved).replaceInStrings("style=Dark", "style= ");
    QTest::newRow("style name of blanks keeps its warning")
        << blankStyle << "" << 0 << "" << " " << blankStyle << true << false;
    // The stored style finds its row regardless of case, and the built value takes the spelling of
    // that row: "PLAIN" becomes "Plain".
    QTest::newRow("style differing in case") << QStringList({"TemplateIsCustom=", "templateSet=" + kBuiltIn,
                                                             "style=PLAIN"})
                                             << "" << 0 << "" << ""
                                             << QStringList({"TemplateIsCustom=", "templateSet=" + kBuiltIn,
                                                             "style=Plain", "defaultReferencingPath=",
                                                             "topLevelFolderName=", "topLevelBreadcrumbName="})
                                             << false << true;
    // Command rows act and then give the selection back, so the row stays 0 and the set still
    // matches. With the choice not loaded there is no earlier row to return to, and the selection
    // goes back to -1.
    QTest::newRow("a command row returns to the choice") << saved << "problems" << 0 << "" << "" << saved << true
                                                         << false;
    QTest::newRow("the folder row returns to the choice") << saved << "folder" << 0 << "" << "" << saved << true
                                                          << false;
    QTest::newRow("a command row with the choice not loaded")
        << gone << "problems" << -1 << "Gone" << "Blue" << gone << true << false;
    QTest::newRow("picking a set clears both warnings")
        << gone << "pick Mine" << 4 << "" << ""
        << QStringList({"TemplateIsCustom=1", "templateSet=Mine", "style=style", "defaultReferencingPath=",
                        "topLevelFolderName=", "topLevelBreadcrumbName="})
        << false << true;
    // A disabled field keeps its text in the built options, so a name typed earlier is not lost
    // while the box is off.
    QTest::newRow("folder name kept while its row is off")
        << (QStringList(saved).replaceInStrings("topLevelFolderName=", "topLevelFolderName=out")) << "" << 0 << ""
        << "" << (QStringList(saved).replaceInStrings("topLevelFolderName=", "topLevelFolderName=out")) << true
        << false;
  }
  void setupAndBuild() {
    QFETCH(QStringList, stored);
    QFETCH(QString, edit);
    QFETCH(int, templateRow);
    QFETCH(QString, templateWarning);
    QFETCH(QString, styleWarning);
    QFETCH(QStringList, built);
    QFETCH(bool, matches);
    QFETCH(bool, rebuild);
    // This edit changes the loaded sets, so it has to come before the panel is made and fills its
    // popup.
    if (edit == "no custom twin") {
      QVERIFY(QDir(pDir->filePath("Custom/") + kBuiltIn).removeRecursively());
      zobTemplates::RebuildCustomTemplates(FileLocation(pDir->filePath("Custom")));
    }
    DetailsDummyContainer holder;
    auto* panel = new DetailsDocSetContainer;
    holder.ReplaceContents(panel, true, true);
    const auto original = Options(stored);
    panel->Setup(7, original);
    if (edit == "path") panel->tf_ReferencingPath->setText("../x");
    if (edit == "toggle") {
      panel->cb_ShowScope->click();
      panel->cb_ShowScope->click();
    }
    if (edit == "no reference links") panel->cb_NoLanguageReferenceLinks->click();
    if (edit == "replace earlier output") panel->cb_ReplaceEarlierOutput->click();
    if (edit == "source code") {
      panel->cb_ShowSourceCode->click();
      panel->tf_SourceLinkAddress->setText(" https://example.org/r ");
    }
    if (edit == "no source link") panel->tf_SourceLinkAddress->clear();
    // Command rows are counted from the end, which holds however many sets are listed: with nine
    // rows the problems command is row 8 and the folder command row 6.
    if (edit == "problems") panel->pop_Templates->SetSelectedIndex(panel->pop_Templates->RowCount() - 1);
    if (edit == "folder") panel->pop_Templates->SetSelectedIndex(panel->pop_Templates->RowCount() - 3);
    if (edit == "pick Mine") panel->pop_Templates->SetSelectedIndex(4);

    QCOMPARE(panel->pop_Templates->SelectedIndex(), templateRow);
    QCOMPARE(panel->l_TemplateWarning->text(), templateWarning);
    QCOMPARE(panel->l_StyleWarning->text(), styleWarning);
    // No style is selected exactly when a style name stands in the warning, so one of the two
    // carries the choice.
    QCOMPARE(panel->pop_Style->SelectedIndex() < 0, !styleWarning.isEmpty());
    // The skipped set is listed by the application's problems window.
    QCOMPARE(pWindows.events, edit == "problems" ? QStringList({"template problems"}) : QStringList());
    if (edit == "problems") {
      QCOMPARE(pWindows.problems.size(), 1);
      QCOMPARE(pWindows.problems[0].name, QStringLiteral("Old"));
      QVERIFY(!pWindows.problems[0].builtIn);
    }
    QCOMPARE(pDesktop.shownFolders,
             edit == "folder" ? QStringList({pDir->filePath("Custom")}) : QStringList());
    // None of the table's rows stores useTopLevelFolder, so the name field is off throughout.
    QVERIFY(!panel->tf_TopLevelFolderName->isEnabled());
    const auto options = panel->BuildOptions();
    QCOMPARE(Pairs(*options), built);
    bool needsRebuild = false;
    // needsRebuild is an out-parameter and starts false, so a true value can only come from this
    // call. The list names the option whose change alone needs no rebuild.
    QCOMPARE(options->MatchesOptions(original.get(), {"defaultReferencingPath"}, needsRebuild), matches);
    QCOMPARE(needsRebuild, rebuild);
    QCOMPARE(pDesktop.beeps, 0);
  }

  // After a reload the choice is found again by kind and name.
  void templatesChangedKeepsTheChoice() {
    DetailsDummyContainer holder;
    auto* panel = new DetailsDocSetContainer;
    holder.ReplaceContents(panel, true, true);
    panel->Setup(7, Options({"TemplateIsCustom=1", "templateSet=Later", "style=style"}));
    QCOMPARE(panel->l_TemplateWarning->text(), QStringLiteral("Later"));
    // The order matters: the folder must exist before the sets are read again, and the sets must
    // be read again before the panel is told.
    QVERIFY(makeFolder(pDir->filePath("Custom/Later"), minimalSet()));
    zobTemplates::RebuildCustomTemplates(FileLocation(pDir->filePath("Custom")));
    panel->TemplatesChanged();
    QCOMPARE(panel->pop_Templates->Text(), QStringLiteral("Later"));
    // The text alone could also come from a built-in row, so the tag is checked for the kind.
    QCOMPARE(panel->pop_Templates->SelectedRowTag().toInt(), int(zobTemplates::Custom));
    QCOMPARE(panel->l_TemplateWarning->text(), QString());
    QCOMPARE(panel->GetSelectedStyleName(), QStringLiteral("style"));
    QCOMPARE(panel->l_StyleWarning->text(), QString());
  }

  // Warnings that hold a name of blanks stay through a reload, so the
  // names are still written back as stored.
  void templatesChangedKeepsBlankNames() {
    DetailsDummyContainer holder;
    auto* panel = new DetailsDocSetContainer;
    holder.ReplaceContents(panel, true, true);
    // Two blanks for the set and one for the style, so that a mix-up of the names would show. A
    // check for emptiness that trims first would lose both.
    const auto stored = Options({"TemplateIsCustom=", "templateSet=  ", "style= "});
    panel->Setup(7, stored);
    panel->TemplatesChanged();
    QCOMPARE(panel->pop_Templates->SelectedIndex(), -1);
    QCOMPARE(panel->l_TemplateWarning->text(), QStringLiteral("  "));
    QCOMPARE(panel->l_StyleWarning->text(), QStringLiteral(" "));
    QCOMPARE(panel->BuildOptions()->GetOption("templateSet"), QStringLiteral("  "));
    QCOMPARE(panel->BuildOptions()->GetOption("style"), QStringLiteral(" "));
  }

  // A wheel turn over either popup while it has no focus goes past it: the
  // choice stays and the panel has no edit to store.
  void wheelPassesUnfocusedPopups() {
    DetailsDummyContainer holder;
    auto* panel = new DetailsDocSetContainer;
    holder.ReplaceContents(panel, true, true);
    const auto stored = Options({"TemplateIsCustom=", "templateSet=" + kBuiltIn, "style=Dark",
                                 "defaultReferencingPath=", "topLevelFolderName=", "topLevelBreadcrumbName="});
    panel->Setup(7, stored);
    for (toolkit::PopupMenu* popup : {panel->pop_Templates, panel->pop_Style}) {
      // Both directions are sent, because a popup already on its first row could not move further
      // up and would pass that half by accident.
      for (const int delta : {-120, 120}) {
        const QPointF at(5, 5);
        QWheelEvent turn(at, popup->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                         Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(popup, &turn);
        // An event left unaccepted is what lets a parent widget take the turn and scroll.
        QVERIFY(!turn.isAccepted());
      }
    }
    QCOMPARE(panel->pop_Templates->SelectedIndex(), 0);
    QCOMPARE(panel->pop_Style->Text(), QStringLiteral("Dark"));
    bool needsRebuild = false;
    QVERIFY(panel->BuildOptions()->MatchesOptions(stored.get(), {"defaultReferencingPath"}, needsRebuild));
  }

  // With no built-in set the first row is a separator, never chosen.
  void noBuiltInSetSelectsNoSeparator() {
    // init has already loaded the sets, so they are dropped here and loaded again once the
    // built-in folder is gone.
    zobTemplates::ResetForTesting();
    QVERIFY(QDir(pDir->filePath("Resources/") + zobTemplates::kBuiltInTemplateFolderName).removeRecursively());
    zobTemplates::Initialize(FileLocation(pDir->filePath("Custom")));
    DetailsDummyContainer holder;
    auto* panel = new DetailsDocSetContainer;
    holder.ReplaceContents(panel, true, true);
    panel->Setup(7, Options({}));
    QCOMPARE(panel->pop_Templates->SelectedIndex(), -1);
    QCOMPARE(panel->pop_Style->RowCount(), 0);
    // With nothing selected and nothing stored there is no name to write; the separator's text
    // must not end up here.
    QCOMPARE(panel->BuildOptions()->GetOption("templateSet"), QString());
  }
};

ZOB_REGISTER_TEST(DocSetOptionsTest)
#include "tst_DocSetOptions.moc"
