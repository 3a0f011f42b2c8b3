// The documentation-set panel's build buttons on two scanned projects with
// the built-in template, and its template rows reaching the application
// object, in a main window.

#include "PanelsFixture.h"
#include "dialogs/win_Processing.h"
#include "docbuild/BuiltInXojoTypeTable.h"
#include "platform/KillableThread.h"
#include "settings/kova_Preferences.h"
#include "support/DocBuildFixture.h"
#include "support/PageChecker.h"
#include "platform/SystemCalls.h"
#include "support/Screenshots.h"
#include "support/TestRegistry.h"
#include "templates/TemplateTestSupport.h"
#include "templates/zobTemplates.h"
#include "toolkit/PopupMenu.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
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

QString ReadText(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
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
    f.boxes.answers = {QStringLiteral("Open Folder")};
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
      // Told, with the top-level folder a button away.
      QCOMPARE(f.boxes.boxes.size(), 1);
      QVERIFY2(f.boxes.boxes[0].message.endsWith(QStringLiteral(" pages into \u201C%1\u201D.").arg(top)),
               qPrintable(f.boxes.boxes[0].message));
      QVERIFY(f.desktop.openedUrls.isEmpty());
      QCOMPARE(f.desktop.shownFolders, QStringList({QDir::toNativeSeparators(top)}));
    }
    // The save marked a rebuild and the build took the mark away.
    QCOMPARE(f.SideBarStatus(docs.manualID), zobDocSetItem::eStatus::NoChanges);
    QCOMPARE(f.desktop.beeps, 0);
  }

  // The build's folder question names the set and what is written, and
  // starts where a first build starts until a build was written; then each
  // build offers the folder the set was last built into, also after that
  // folder was renamed, and a build there renames the earlier output aside.
  // A build that was not written keeps the folder offered before.
  void theLastOutputFolderIsOffered() {
    BundleTemplates templates;
    DocBuildFixture docs(zobTemplates::kBuiltInTemplateDisplayName, QStringLiteral("Default"), false);
    QTemporaryDir parent;
    const QString first = parent.filePath(QStringLiteral("Site"));
    QVERIFY(QDir().mkpath(first));
    PanelsServices f;
    DetailsDocSetContainer* panel = f.OpenDocSet(docs.database.file(), docs.manualID);
    QVERIFY(panel);
    auto lastExport = [&] {
      RowSetRef row = docs.db()->SQLSelect(QStringLiteral("SELECT lastExportPath, lastExportSaveInfo FROM docSets "
                                                          "WHERE id=") + QString::number(docs.manualID));
      return QStringList({row->TextColumn("lastExportPath"), row->TextColumn("lastExportSaveInfo")});
    };
    QCOMPARE(lastExport(), QStringList({QString(), QString()}));  // as a database stored before keeps it

    // A build that writes nothing (a file stands where its folder would be)
    // keeps nothing.
    const QString file = parent.filePath(QStringLiteral("Taken"));
    QFile taken(file);
    QVERIFY(taken.open(QIODevice::WriteOnly));
    taken.close();
    f.files.answers = {file};
    panel->b_Build->click();
    QCOMPARE(f.boxes.shown, QStringList{QStringLiteral("The output \u201C%1\u201D is not a folder.").arg(file)});
    QCOMPARE(lastExport(), QStringList({QString(), QString()}));

    f.files.answers = {first};
    WaitForTheBuild();
    panel->b_Build->click();
    QCOMPARE(f.files.asked.size(), 2);
    for (const ScriptedFileDialogs::Question& asked : f.files.asked) {
      QCOMPARE(asked.kind, QStringLiteral("folder"));
      QCOMPARE(asked.title, QStringLiteral("Build \u201CManual\u201D Into"));
      QCOMPARE(asked.startFolder, QString());
      QVERIFY2(asked.note.startsWith("One folder per source is written into the chosen folder (2 folders)."),
               qPrintable(asked.note));
    }
    QCOMPARE(lastExport().first(), first);
    QCOMPARE(f.SideBarStatus(docs.manualID), zobDocSetItem::eStatus::NoChanges);

    // Renamed, the folder is still found; Build and Preview offers it too.
    const QString renamed = parent.filePath(QStringLiteral("Published"));
    QVERIFY(QDir().rename(first, renamed));
    f.files.answers = {renamed};
    WaitForTheBuild();
    panel->b_BuildAndPreview->click();
    QCOMPARE(f.files.asked.size(), 3);
    QCOMPARE(f.files.asked.last().startFolder, renamed);
    QCOMPARE(lastExport().first(), renamed);
    const QStringList sources = QDir(renamed).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    QCOMPARE(sources.size(), 4);  // Drawing and Shapes, each with its earlier output renamed aside
    QVERIFY(sources.contains("Shapes") && sources.contains("Drawing"));
    QCOMPARE(sources.filter(QRegularExpression("^Shapes-\\d{14}\\d+$")).size(), 1);

    // With a top-level folder the note names it.
    panel->cb_UseTopLevelFolder->click();
    panel->tf_TopLevelFolderName->setText(QStringLiteral("Reference"));
    f.files.answers = {QString()};  // cancelled
    panel->b_Build->click();
    QVERIFY2(f.files.asked.last().note.startsWith("The set's top-level folder \u201CReference\u201D is written"),
             qPrintable(f.files.asked.last().note));
    QCOMPARE(f.desktop.beeps, 1);
    QCOMPARE(lastExport().first(), renamed);
  }

  // The window's builds link the built-in types under the preferences'
  // address as it stands when each build starts, and not at all once the
  // set's box is checked; the set's own types link to their pages all the
  // while.
  void buildsFollowTheReferenceAddressAndTheSet() {
    BundleTemplates templates;
    BuiltInXojoTypeTable::Shared().SetupBuiltInXojoTypes();  // as the application's start-up does
    DocBuildFixture docs(zobTemplates::kBuiltInTemplateDisplayName, QStringLiteral("Default"), false);
    QTemporaryDir output;
    PanelsServices f;
    f.app.pPrefs = kova_Preferences::Make(QStringLiteral("PanelsTest.prefs.plist"), QStringLiteral("PanelsTest"));
    DetailsDocSetContainer* panel = f.OpenDocSet(docs.database.file(), docs.manualID);
    QVERIFY(panel);
    const auto build = [&](const QString& name) {
      const QString folder = output.filePath(name);
      QDir().mkpath(folder);
      f.files.answer = folder;
      WaitForTheBuild();
      panel->b_Build->click();
      return folder;
    };
    const QString circle = QStringLiteral("Shapes/Circle.html");
    // The reference pages the set links to, under an address.
    QStringList pages;
    const auto under = [&](const QString& address) {
      QStringList links;
      for (const QString& page : pages) links << address + page;
      return links;
    };

    const QString own = build("own");
    for (const QString& link : OutsideLinks(own)) pages << QString(link).remove("https://docs.xojo.com/");
    QVERIFY2(pages.size() >= 3 && pages.contains("Double"), qPrintable(pages.join(' ')));
    QCOMPARE(OutsideLinks(own), under("https://docs.xojo.com/"));

    f.app.SetLanguageReferenceURLPref(QStringLiteral("http://localhost:8080/xojo/"));
    const QString mirror = build("mirror");
    QCOMPARE(OutsideLinks(mirror), under("http://localhost:8080/xojo/"));

    panel->cb_NoLanguageReferenceLinks->click();
    QVERIFY(SaveScreenshot(*f.window, QStringLiteral("panels_docset_reference_links_off")));
    const QString offline = build("offline");
    QCOMPARE(OutsideLinks(offline), QStringList());
    const QString page = ReadText(QDir(offline).filePath(circle));
    QVERIFY2(page.contains("<a class=\"type\" href=\"Shape.html\""), qPrintable(page));
    QVERIFY2(page.contains("<span class=\"type\">Double</span>"), qPrintable(page));
    RowSetRef stored = docs.db()->SQLSelect(QStringLiteral(
        "SELECT value FROM docSetOptions WHERE name='noLanguageReferenceLinks' AND docSetID=") +
        QString::number(docs.manualID));
    QVERIFY(stored && stored->RowCount() == 1);
    QCOMPARE(stored->TextColumn("value"), QStringLiteral("1"));

    // Checked off again, the set links where the preference now says.
    f.app.SetLanguageReferenceURLPref(QString());
    panel->cb_NoLanguageReferenceLinks->click();
    QCOMPARE(OutsideLinks(build("own again")), under("https://docs.xojo.com/"));
    QCOMPARE(f.boxes.shown, QStringList());
  }

  // "Replace Earlier Output" ticked in the set's panel: the folder
  // chooser's note says what the build does with the earlier output, and
  // the next build writes into it in place, leaving unchanged pages as they
  // were; ticked off again, the earlier output is renamed aside.
  void replacingTheEarlierOutputFromThePanel() {
    BundleTemplates templates;
    BuiltInXojoTypeTable::Shared().SetupBuiltInXojoTypes();
    DocBuildFixture docs(zobTemplates::kBuiltInTemplateDisplayName, QStringLiteral("Default"), false);
    QTemporaryDir output;
    PanelsServices f;
    DetailsDocSetContainer* panel = f.OpenDocSet(docs.database.file(), docs.manualID);
    QVERIFY(panel);
    QVERIFY(!panel->cb_ReplaceEarlierOutput->isChecked());  // stored before the option
    panel->cb_ReplaceEarlierOutput->click();
    QVERIFY(SaveScreenshot(*f.window, QStringLiteral("panels_docset_replace_earlier_output")));
    const auto build = [&] {
      f.files.answer = output.path();
      WaitForTheBuild();
      panel->b_Build->click();
    };
    const auto fileNumber = [&](const QString& file) {
      SystemCalls::EntryStatus status;
      SystemCalls::StatusOf(QFile::encodeName(output.filePath(file)), status);
      return status.fileNumber;
    };
    build();
    QVERIFY2(f.files.asked.last().note.contains("The earlier build there is replaced in place"),
             qPrintable(f.files.asked.last().note));
    const quint64 circle = fileNumber(QStringLiteral("Shapes/Circle.html"));
    QVERIFY(circle != 0);
    build();
    QCOMPARE(QDir(output.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot), QStringList({"Drawing", "Shapes"}));
    QCOMPARE(fileNumber(QStringLiteral("Shapes/Circle.html")), circle);
    RowSetRef stored = docs.db()->SQLSelect(QStringLiteral(
        "SELECT value FROM docSetOptions WHERE name='replaceEarlierOutput' AND docSetID=") +
        QString::number(docs.manualID));
    QVERIFY(stored && stored->RowCount() == 1);
    QCOMPARE(stored->TextColumn("value"), QStringLiteral("1"));

    panel->cb_ReplaceEarlierOutput->click();
    build();
    QVERIFY2(f.files.asked.last().note.contains("already there are renamed aside"),
             qPrintable(f.files.asked.last().note));
    QCOMPARE(QDir(output.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size(), 4);
    QCOMPARE(f.boxes.shown, QStringList());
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
