// The folder a build from the window goes into, and what the window says
// at its end: a folder that is not there yet is made, one that cannot take
// the pages is told with its cause before anything is built, the written
// pages are counted with a button that opens their folder, and a desktop
// that cannot open a folder or a page is told, naming it.

#include "mainwindow/OperationsFixture.h"
#include "MainWindowPeer.h"
#include "mainwindow/BuiltMessage.h"
#include "mainwindow/RescanFixtures.h"
#include "support/TestRegistry.h"

#include "dialogs/win_Processing.h"
#include "toolkit/WidgetFileDialogs.h"
#include "toolkit/WidgetMessageBoxes.h"

#include <QDialogButtonBox>
#include <QDirIterator>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScopeGuard>
#include <unistd.h>

namespace {

qint64 HtmlFilesIn(const QString& folder) {
  qint64 count = 0;
  for (QDirIterator it(folder, {"*.html"}, QDir::Files, QDirIterator::Subdirectories); it.hasNext(); it.next()) ++count;
  return count;
}

// The one source folder the fixture's set writes into `output`.
QString SourceFolderIn(const QString& output) {
  const QStringList folders = QDir(output).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
  return folders.size() == 1 ? QDir(output).filePath(folders.first()) : QString();
}

// The fixture's set, ready to build, in its window.
struct BuildingWindow {
  OperationsFixture f;
  BuiltInTemplates templates;
  std::unique_ptr<win_Main> window = f.OpenWindow();

  BuildingWindow() { BuildableSet(f, *window); }

  // Builds as the set panel's buttons do, the processing window waited
  // for, then `afterwards` given the next modal window; the windows met.
  QStringList Build(bool preview, bool revealFolders, const std::function<void(QDialog&)>& afterwards = {}) {
    Responder building;
    building.Queue(1);
    if (afterwards) ModalRunner::AddScript(afterwards);
    window->BuildDocumentatonForSelectedDocSet(preview, revealFolders);
    ModalRunner::EndScripting();
    return building.met;
  }
};

}  // namespace

class BuildFoldersTest : public QObject {
  Q_OBJECT

 private slots:
  // A folder two levels below one that exists is made and built into; the
  // message counts the pages of the source's folder and names it, and its
  // button opens that folder. A desktop without a file manager gets the
  // folder named instead.
  void aNewFolderIsMadeAndTheBuildTold() {
    BuildingWindow w;
    OperationsFixture& f = w.f;
    QTemporaryDir root;
    for (bool desktopOpens : {true, false}) {
      // A folder of its own each time: a second build would rename the
      // first one's aside.
      const QString output = QDir(root.path()).filePath(desktopOpens ? "Sites/Manual" : "Other/Manual");
      f.files.answer = output;
      f.boxes.answers = {BuiltMessage::kOpenFolder};
      f.desktop.answer = desktopOpens;
      f.desktop.shownFolders.clear();
      f.boxes.boxes.clear();
      f.boxes.shown.clear();
      QCOMPARE(w.Build(false, true), QStringList{"processing"});
      const QString written = SourceFolderIn(output);
      QVERIFY2(!written.isEmpty(), qPrintable(QDir(output).entryList().join(' ')));
      QCOMPARE(f.boxes.boxes.size(), 1);
      QCOMPARE(f.boxes.boxes[0].message,
               QStringLiteral("Wrote %1 pages into \u201C%2\u201D.").arg(HtmlFilesIn(written)).arg(written));
      QVERIFY(HtmlFilesIn(written) > 1);
      QCOMPARE(f.desktop.shownFolders, QStringList{written});
      QCOMPARE(f.boxes.shown, desktopOpens ? QStringList()
                                           : QStringList{QStringLiteral("No file manager could open the folder "
                                                                        "\u201C%1\u201D.")
                                                             .arg(written)});
      QCOMPARE(f.Text("SELECT needsExport FROM docSets"), QString("0"));
    }
  }

  // A folder that cannot take the pages is told, naming it and the cause,
  // before the processing window: nothing is built and the set still awaits
  // its build.
  void anUnusableFolderIsToldWithItsCause_data() {
    QTest::addColumn<QString>("answer");  // below the test's folder
    QTest::addColumn<QString>("message");  // "TOP" for the test's folder
    QTest::addColumn<bool>("permissions");  // only where permissions bind
    QTest::newRow("a file above it") << "notes.txt/Manual"
                                     << "The output folder \u201CTOP/notes.txt/Manual\u201D could not be made: "
                                        "\u201CTOP/notes.txt\u201D is not a folder."
                                     << false;
    QTest::newRow("a file in its place") << "notes.txt"
                                         << "The output \u201CTOP/notes.txt\u201D is not a folder." << false;
    QTest::newRow("below a read-only folder") << "Locked/Manual"
                                              << "The output folder \u201CTOP/Locked/Manual\u201D could not be made: "
                                                 "permission denied."
                                              << true;
    QTest::newRow("a read-only folder") << "Locked"
                                        << "The output folder \u201CTOP/Locked\u201D cannot be written: permission "
                                           "denied."
                                        << true;
  }
  void anUnusableFolderIsToldWithItsCause() {
    QFETCH(QString, answer);
    QFETCH(QString, message);
    QFETCH(bool, permissions);
    if (permissions && ::geteuid() == 0) QSKIP("permissions do not bind the superuser");
    BuildingWindow w;
    OperationsFixture& f = w.f;
    QTemporaryDir root;
    QFile notes(QDir(root.path()).filePath("notes.txt"));
    QVERIFY(notes.open(QIODevice::WriteOnly));
    notes.close();
    QVERIFY(QDir(root.path()).mkdir("Locked"));
    QVERIFY(QFile::setPermissions(QDir(root.path()).filePath("Locked"), QFile::ReadOwner | QFile::ExeOwner));
    f.files.answer = QDir(root.path()).filePath(answer);
    const QStringList met = w.Build(false, true);
    QFile::setPermissions(QDir(root.path()).filePath("Locked"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QCOMPARE(met, QStringList());
    QCOMPARE(f.boxes.shown, QStringList{message.replace("TOP", root.path())});
    QCOMPARE(f.Text("SELECT needsExport FROM docSets"), QString("1"));
  }

  // Build and Preview on a desktop without a web browser names each page
  // it could not open; the build itself stands.
  void aPreviewWithoutABrowserNamesThePage() {
    BuildingWindow w;
    OperationsFixture& f = w.f;
    QTemporaryDir output;
    f.files.answer = output.path();
    f.desktop.answer = false;
    QCOMPARE(w.Build(true, false), QStringList{"processing"});
    QCOMPARE(f.desktop.openedUrls.size(), 1);
    const QString page = f.desktop.openedUrls[0].toLocalFile();
    QVERIFY(QFileInfo(page).isFile());
    QCOMPARE(f.boxes.shown, QStringList{QStringLiteral("No web browser could open the page \u201C%1\u201D.").arg(page)});
    QVERIFY(f.boxes.boxes.isEmpty());
    QCOMPARE(f.Text("SELECT needsExport FROM docSets"), QString("0"));
  }

  // Build as a person sees it: the set's folder question takes the name of
  // a folder that is not there yet, typed into it; the build makes it, and
  // the message after it gives the count and the folder, OK the default and
  // Open Folder beside it.
  void aNewFolderOnScreen() {
    BuildingWindow w;
    OperationsFixture& f = w.f;
    QTemporaryDir root;
    const QString output = QDir(root.path()).filePath("Manual site");
    WidgetFileDialogs dialogs;
    FileDialogs::setCurrent(&dialogs);
    WidgetMessageBoxes widgets;
    MessageBoxes::setCurrent(&widgets);
    bool chosen = false;
    ModalRunner::AddScript([&](QDialog& shown) {
      auto* dialog = qobject_cast<QFileDialog*>(&shown);
      QVERIFY(dialog);
      const auto closed = qScopeGuard([dialog] {
        if (dialog->isVisible()) dialog->reject();
      });
      dialog->setDirectory(root.path());
      auto* edit = dialog->findChild<QLineEdit*>("fileNameEdit");
      QVERIFY(edit);
      QTest::keyClicks(edit, QFileInfo(output).fileName());
      SaveScreenshot(shown, QStringLiteral("build_folder_chooser_new_folder"));
      QPushButton* choose = dialog->findChild<QDialogButtonBox*>("buttonBox")->button(QDialogButtonBox::Open);
      QVERIFY(choose && choose->isEnabled());
      choose->click();
      chosen = true;
    });
    QString text;
    QString defaultCaption;
    const QStringList met = w.Build(false, true, [&](QDialog& shown) {
      auto* box = qobject_cast<QMessageBox*>(&shown);
      QVERIFY(box);
      text = box->text();
      if (box->defaultButton()) defaultCaption = box->defaultButton()->text();
      SaveScreenshot(shown, QStringLiteral("build_written_message"));
      for (QAbstractButton* button : box->buttons())
        if (button->text() == BuiltMessage::kOpenFolder) button->click();
    });
    MessageBoxes::setCurrent(&f.boxes);
    FileDialogs::setCurrent(&f.files);
    QVERIFY(chosen);
    QCOMPARE(met, QStringList{"processing"});
    const QString written = SourceFolderIn(output);
    QVERIFY(text.startsWith("Wrote "));
    QVERIFY2(text.endsWith(QStringLiteral(" pages into \u201C%1\u201D.").arg(written)), qPrintable(text));
    QCOMPARE(defaultCaption, QString("OK"));
    QCOMPARE(f.desktop.shownFolders, QStringList{written});
  }
};

ZOB_REGISTER_TEST(BuildFoldersTest)
#include "tst_BuildFolders.moc"
