// The user's road through the real application, one step after the other:
// from no preferences and no database to a documentation set built, its
// project edited, rescanned and rebuilt, and a second start that finds
// everything as it was left. The real windows are driven through their
// buttons and slots; only the questions a person answers (file dialogs,
// message boxes, the desktop) are recorded stand-ins. Every step saves what
// the user sees under screenshots/road/, numbered in road order.

#include "RoadSession.h"

#include "app/AppTestSupport.h"

#include "dialogs/win_AddItem.h"
#include "dialogs/win_AddToDocSet.h"
#include "dialogs/win_Changes.h"
#include "dialogs/win_CreateOrLocate.h"
#include "dialogs/win_EditDocSetSource.h"
#include "dialogs/win_Processing.h"
#include "dialogs/win_ProjectProcessingProblems.h"
#include "dialogs/win_RenameItem.h"
#include "mainwindow/DetailsDummyContainer.h"
#include "mainwindow/LeftContainer.h"
#include "mainwindow/RightContainer.h"
#include "mainwindow/win_Main.h"
#include "mainwindow/zobDocSetItem.h"
#include "mainwindow/zobSideBarListBox.h"
#include "mainwindow/zobSourceItem.h"
#include "panels/DetailsDocSetContainer.h"
#include "panels/DetailsSourceContainer.h"
#include "elementsetlist/HandBuiltSource.h"
#include "elementsetlist/zobElementSetListBox.h"
#include "platform/BundleResources.h"
#include "platform/DesktopActions.h"
#include "platform/FileDialogs.h"
#include "platform/KillableThread.h"
#include "platform/MessageBoxes.h"
#include "platform/RuntimeException.h"
#include "platform/sqlite/SQLiteDatabase.h"
#include "support/PageChecker.h"
#include "support/RecordingDesktopActions.h"
#include "support/RecordingMessageBoxes.h"
#include "support/ScriptedFileDialogs.h"
#include "support/TestRegistry.h"
#include "toolkit/ListBox.h"
#include "toolkit/ModalRunner.h"
#include "toolkit/PopupMenu.h"
#include "toolkit/kova_SideBarButtons.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDirIterator>
#include <QHash>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

using HandBuiltSource::RowWithText;
using HandBuiltSource::TreeRows;

namespace {

const QString kShots = QStringLiteral(ZOBRIN_SCREENSHOTS_DIR "/road");

// The README's pictures are shots of this road: with ZOBRIN_README_PICTURES
// naming a folder (the readme_pictures target names docs/images), each shot
// the README shows is also written there, under the name the README links.
QString ReadmePictureFor(const QString& shot) {
  static const QHash<QString, QString> names{{"create-database", "road-create.png"},
                                             {"review-new-items", "road-review.png"},
                                             {"documentation-set", "road-docset.png"},
                                             {"database-menu", "road-database-menu.png"},
                                             {"rebuilt-page", "road-pages.png"}};
  const QString folder = qEnvironmentVariable("ZOBRIN_README_PICTURES");
  return folder.isEmpty() || !names.contains(shot) ? QString() : QDir(folder).filePath(names.value(shot));
}

// Writes the shot's file as the README's picture too, when it is one.
bool KeepForReadme(const QString& shot, const QString& file) {
  const QString picture = ReadmePictureFor(shot);
  if (picture.isEmpty()) return true;
  QFile::remove(picture);
  return QFile::copy(file, picture);
}
const QString kSetName = QStringLiteral("Road Manual");
const QString kRenamedSet = QStringLiteral("Road Guide");
const QString kFilterName = QStringLiteral("Everything");

void RunEventLoop() {
  for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
}

void CopyFolder(const QString& from, const QString& to) {
  QDirIterator it(from, QDir::Files, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString source = it.next();
    const QString target = QDir(to).filePath(QDir(from).relativeFilePath(source));
    QDir().mkpath(QFileInfo(target).path());
    QFile::remove(target);
    QFile::copy(source, target);
  }
}

// A list's rows, one line each: its cells after two blanks per depth.
QStringList ListRows(const ListBox& list) {
  QStringList rows;
  for (int row = 0; row < list.RowCount(); ++row) {
    QStringList cells;
    for (int column = 0; column < list.ColumnCount(); ++column) cells << list.Cell(row, column);
    rows << QString(list.RowDepth(row) * 2, ' ') + cells.join(' ').trimmed();
  }
  return rows;
}

QStringList MenuTitles(QMainWindow& window) {
  QStringList titles;
  for (QAction* menu : window.menuBar()->actions()) titles << menu->text();
  return titles;
}

QString ReadText(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

bool WriteText(const QString& path, const QString& text) {
  QFile file(path);
  return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(text.toUtf8()) >= 0;
}

// Moves the file's modification time some seconds on, as a save made later
// would: the side bar rates a project by its time in whole seconds, and a
// step can run within the second the last scan recorded.
bool MarkSavedLater(const QString& path, int seconds) {
  QFile file(path);
  return file.open(QIODevice::ReadWrite) &&
         file.setFileTime(QFileInfo(path).lastModified().addSecs(seconds), QFileDevice::FileModificationTime);
}

// The pages under the folder, by file name.
QStringList PageNames(const QString& folder) {
  QStringList names;
  QDirIterator it(folder, {"*.html"}, QDir::Files, QDirIterator::Subdirectories);
  while (it.hasNext()) names << QFileInfo(it.next()).fileName();
  names.sort();
  return names;
}

QStringList PagePaths(const QString& folder) {
  QStringList paths;
  QDirIterator it(folder, {"*.html"}, QDir::Files, QDirIterator::Subdirectories);
  while (it.hasNext()) paths << it.next();
  paths.sort();
  return paths;
}

// The local pages a page links to, without fragments, in order of first use.
QStringList LinkedPages(const QString& html) {
  static const QRegularExpression link(R"re(href="([^"#:]+\.html)(?:#[^"]*)?")re");
  QStringList pages;
  for (auto match = link.globalMatch(html); match.hasNext();) {
    const QString page = match.next().captured(1);
    if (!pages.contains(page)) pages << page;
  }
  return pages;
}

}  // namespace

class RoadTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void cleanupTestCase();
  void cleanup();

  void createDatabaseAtFirstStart();
  void addSource();
  void rescanAndAccept();
  void makeDocumentationSet();
  void buildPages();
  void editRescanAndRebuild();
  void renameQuitAndStartAgain();
  void builtPagesPassTheChecks();

 private:
  // Saves the widget as the next numbered screenshot of the road.
  void Shot(QWidget& widget, const QString& what);
  // The main window with the menu of that title open.
  void ShotWithMenu(const QString& title, const QString& what);
  win_Main& Window();
  // The panel the window shows now, as that kind.
  template <typename Panel>
  Panel* Shown() {
    RunEventLoop();
    return qobject_cast<Panel*>(Window().cc_Content()->DetailsDummyContainer1()->GetContents());
  }
  void ClickPlus() { QTest::mouseClick(Window().cc_SideBar()->b_PlusButton(), Qt::LeftButton); }
  // Queues the answers of one rescan: the processing window waits for its
  // worker, the review is read and accepted. Screenshots of both.
  void QueueRescan(const QString& processingShot, const QString& reviewShot);
  // Queues the processing window of a build: it waits for the worker.
  void QueueBuild();
  qint64 SourceStatus();
  qint64 DocSetStatus();
  QString Query(const QString& sql);
  // The source folder the last build wrote; empty before one.
  QString SourceFolder() const;
  void EndSession();

  QTemporaryDir home;
  RecordingMessageBoxes boxes;
  ScriptedFileDialogs files;
  RecordingDesktopActions desktop;
  std::unique_ptr<RoadSession> session;
  int shots = 0;
  QString databasePath;
  QString projectFolder;
  QString projectFile;
  QString outputFolder;
  QString rebuiltFolder;  // the source folder of the second build
  QString firstBuildCopy;  // the first build's pages, copied before the rebuild replaces them
  QStringList reviewRows;  // the last review's rows, as ListRows shows them
  QStringList processingMet;
  qint64 docSetID = 0;
  qint64 filterID = 0;
  bool stopped = false;  // a step failed: the later ones cannot walk on
};

void RoadTest::initTestCase() {
  QVERIFY(home.isValid());
  QDir(kShots).removeRecursively();
  QVERIFY(QDir().mkpath(kShots));
  BundleResources::setResourcesFolderForTesting(QStringLiteral(ZOBRIN_RESOURCES_DIR));
  databasePath = home.filePath("Documents/Road.zobrin");
  QDir().mkpath(QFileInfo(databasePath).path());
  projectFolder = home.filePath("Projects/Road");
  CopyFolder(QStringLiteral(ZOBRIN_FIXTURES_DIR "/road"), projectFolder);
  projectFile = QDir(projectFolder).filePath("Road.xojo_project");
  QVERIFY(QFile::exists(projectFile));
  outputFolder = home.filePath("Output");
  QVERIFY(QDir().mkpath(outputFolder));
}

void RoadTest::cleanupTestCase() {
  session.reset();
  ModalRunner::EndScripting();
  MessageBoxes::setCurrent(nullptr);
  FileDialogs::setCurrent(nullptr);
  DesktopActions::setCurrent(nullptr);
  BundleResources::resetResourcesFolder();
}

void RoadTest::cleanup() {
  if (QTest::currentTestFailed()) stopped = true;
  // A step that went as planned used every answer it queued.
  if (!stopped) QCOMPARE(ModalRunner::PendingScripts(), 0);
}

void RoadTest::Shot(QWidget& widget, const QString& what) {
  // A window settles its layout a moment after a change.
  if (!qobject_cast<QDialog*>(&widget)) QTest::qWait(30);
  const QString name = QStringLiteral("%1/%2-%3.png").arg(kShots).arg(++shots, 2, 10, QLatin1Char('0')).arg(what);
  QVERIFY2(widget.grab().save(name), qPrintable(name));
  QVERIFY2(KeepForReadme(what, name), qPrintable(ReadmePictureFor(what)));
}

void RoadTest::ShotWithMenu(const QString& title, const QString& what) {
  // A popup menu is a window of its own: drawn into the window's picture
  // where it opens, under its title in the menu bar.
  QMenuBar& bar = *Window().menuBar();
  QAction* item = nullptr;
  for (QAction* candidate : bar.actions())
    if (candidate->text().remove('&') == title) item = candidate;
  QVERIFY2(item && item->menu(), qPrintable(title));
  QMenu& menu = *item->menu();
  const QPoint at = bar.mapTo(&Window(), bar.actionGeometry(item).bottomLeft());
  menu.popup(Window().mapToGlobal(at));
  QTest::qWait(30);
  QPixmap picture = Window().grab();
  {
    QPainter painter(&picture);
    painter.drawPixmap(at, menu.grab());
  }
  menu.hide();
  const QString name = QStringLiteral("%1/%2-%3.png").arg(kShots).arg(++shots, 2, 10, QLatin1Char('0')).arg(what);
  QVERIFY2(picture.save(name), qPrintable(name));
  QVERIFY2(KeepForReadme(what, name), qPrintable(ReadmePictureFor(what)));
}

win_Main& RoadTest::Window() {
  win_Main* window = RoadSession::MainWindow();
  if (!window) qFatal("no main window is shown");
  return *window;
}

qint64 RoadTest::SourceStatus() {
  auto item = std::dynamic_pointer_cast<zobSourceItem>(Window().SideBarList()->GetItemWithID(win_Main::kSourceFiles, 1));
  return item ? item->GetStatus() : -1;
}

qint64 RoadTest::DocSetStatus() {
  auto item = std::dynamic_pointer_cast<zobDocSetItem>(
      Window().SideBarList()->GetItemWithID(win_Main::kDocumentationSets, docSetID));
  return item ? item->GetStatus() : -1;
}

QString RoadTest::Query(const QString& sql) {
  RowSetRef rows = Window().GetDB()->SQLSelect(sql);
  QStringList values;
  for (qint64 row = 0; rows && row < rows->RowCount(); ++row) {
    rows->MoveTo(row);
    values << rows->TextColumn(rows->ColumnNames().first());
  }
  return values.join(",");
}

QString RoadTest::SourceFolder() const {
  // The build's message opens the folder it wrote.
  return desktop.shownFolders.isEmpty() ? QString() : desktop.shownFolders.last();
}

void RoadTest::QueueRescan(const QString& processingShot, const QString& reviewShot) {
  processingMet.clear();
  ModalRunner::AddScript([this, processingShot](QDialog& shown) {
    auto* processing = qobject_cast<win_Processing*>(&shown);
    processingMet << (processing ? "processing" : shown.windowTitle());
    if (!processing) return;
    Shot(*processing, processingShot);
    processing->Thread()->wait();
    QCoreApplication::processEvents();
    shown.hide();
  });
  ModalRunner::AddScript([this, reviewShot](QDialog& shown) {
    auto* review = qobject_cast<win_Changes*>(&shown);
    processingMet << (review ? "review" : shown.windowTitle());
    if (!review) return;
    // Every element opened, so its members show.
    for (int row = review->lb_Changes->RowCount() - 1; row >= 0; --row)
      if (review->lb_Changes->RowIsFolder(row)) review->lb_Changes->SetExpanded(row, true);
    QCoreApplication::processEvents();
    reviewRows = ListRows(*review->lb_Changes);
    Shot(*review, reviewShot);
    QTest::mouseClick(review->b_Update, Qt::LeftButton);
  });
}

void RoadTest::QueueBuild() {
  processingMet.clear();
  ModalRunner::AddScript([this](QDialog& shown) {
    auto* processing = qobject_cast<win_Processing*>(&shown);
    processingMet << (processing ? "processing" : shown.windowTitle());
    if (!processing) return;
    processing->Thread()->wait();
    QCoreApplication::processEvents();
    shown.hide();
  });
}

void RoadTest::EndSession() {
  session.reset();
  ModalRunner::EndScripting();
}

// 1. No preferences, no database: the application asks to create or locate
// one; a new one is created in a folder the user picks.
void RoadTest::createDatabaseAtFirstStart() {
  session = std::make_unique<RoadSession>(RoadSession::Services{&boxes, &files, &desktop}, home.filePath("home"));
  QString asked;
  ModalRunner::AddScript([&](QDialog& shown) {
    auto* question = qobject_cast<win_CreateOrLocate*>(&shown);
    asked = question ? question->windowTitle() : "not the create-or-locate question";
    if (!question) return;
    Shot(*question, "create-database");
    question->rb_Option->button(win_CreateOrLocate::CreateNew)->click();
    QTest::mouseClick(question->b_Continue, Qt::LeftButton);
  });
  files.answers = {databasePath};
  session->Start();
  QTRY_VERIFY_WITH_TIMEOUT(RoadSession::MainWindow() != nullptr, 15000);
  QVERIFY2(!asked.isEmpty(), "the create-or-locate question was not asked");
  QCOMPARE(files.asked.size(), 1);
  QCOMPARE(files.asked[0].kind, QString("save"));
  QVERIFY(QFile::exists(databasePath));
  QCOMPARE(Window().windowTitle(), QString("Road"));
  QVERIFY(Window().GetSourceItems().isEmpty());
  QVERIFY2(boxes.shown.isEmpty(), qPrintable(boxes.shown.join("\n")));
  RunEventLoop();
  Shot(Window(), "new-database");
}

// 2. The plus button adds the project as a source, not yet scanned.
void RoadTest::addSource() {
  if (stopped) QSKIP("an earlier step failed");
  ModalRunner::AddScript([&](QDialog& shown) {
    auto* add = qobject_cast<win_AddItem*>(&shown);
    if (!add) return;
    add->rb_ItemType->button(win_AddItem::SourceFile)->click();
    add->cb_ScanLoad->setChecked(false);
    add->cb_CreateMatchingDocSet->setChecked(false);
    Shot(*add, "add-source");
    QTest::mouseClick(add->b_Continue, Qt::LeftButton);
  });
  files.answers = {projectFile};
  ClickPlus();
  const auto sources = Window().GetSourceItems();
  QCOMPARE(sources.size(), 1);
  QCOMPARE(std::dynamic_pointer_cast<zobSourceItem>(sources[0])->Name(), QString("Road.xojo_project"));
  QCOMPARE(Query("SELECT count(*) FROM elements"), QString("0"));
  QVERIFY(Shown<DetailsSourceContainer>());
  Shot(Window(), "source-added");
}

// 3. Rescan: the worker reads the project behind the processing window, the
// review lists what is new, accepting stores it; the side bar shows the
// source up to date.
void RoadTest::rescanAndAccept() {
  if (stopped) QSKIP("an earlier step failed");
  auto* panel = Shown<DetailsSourceContainer>();
  QVERIFY(panel);
  QueueRescan("rescan-processing", "review-new-items");
  QTest::mouseClick(panel->b_Rescan(), Qt::LeftButton);
  QCOMPARE(processingMet, QStringList({"processing", "review"}));
  QVERIFY2(boxes.shown.isEmpty(), qPrintable(boxes.shown.join("\n")));
  QCOMPARE(reviewRows, QStringList({"Added zob_Info Note zob_Fields",
                                     "Added zob_Info Note Overview",
                                     "Added Class Circle",
                                     "  Added Method Area()",
                                     "  Added Method Diameter()",
                                     "  Added Property Radius",
                                     "Added Interface Drawable",
                                     "  Added Method Draw(Graphics)",
                                     "Added Module Geometry",
                                     "  Added Method Distance(Double,Double,Double,Double)",
                                     "  Added Constant kPi",
                                     "  Added Constant kTolerance",
                                     "Added Window MainWindow",
                                     "  Added Property mCurrent",
                                     "  Added Event Handler Opening",
                                     "Added Class Shape",
                                     "  Added Method Area()",
                                     "  Added Method Draw(Graphics)",
                                     "  Added Method Invalidate()",
                                     "  Added Property mDirty",
                                     "  Added Method MoveBy(Double,Double)",
                                     "  Added Property X",
                                     "  Added Property Y",
                                     "Added Folder Shapes",
                                     "Added Class Sketchpad",
                                     "  Added Method Scribble()",
                                     "Added Class Toolbox",
                                     "  Added Method Pick(String)"}));
  QCOMPARE(SourceStatus(), zobSourceItem::eStatus::UpToDate);
  QCOMPARE(Query("SELECT name FROM elements ORDER BY name"),
           QString("Circle,Drawable,Geometry,MainWindow,Shape,Shapes,Sketchpad,Toolbox"));
  QVERIFY(Shown<DetailsSourceContainer>());
  Shot(Window(), "source-scanned");
}

// 4. A documentation set that takes the source without one class and some
// members, with the built-in template, a style and Markdown (on as the set
// is made); a filter too.
void RoadTest::makeDocumentationSet() {
  if (stopped) QSKIP("an earlier step failed");
  ModalRunner::AddScript([&](QDialog& shown) {
    auto* add = qobject_cast<win_AddItem*>(&shown);
    if (!add) return;
    add->rb_ItemType->button(win_AddItem::DocSet)->click();
    QTest::keyClicks(add->tf_Name, kSetName);
    Shot(*add, "add-documentation-set");
    QTest::mouseClick(add->b_Continue, Qt::LeftButton);
  });
  ClickPlus();
  auto* panel = Shown<DetailsDocSetContainer>();
  QVERIFY(panel);
  docSetID = panel->DocSetID();
  QCOMPARE(Query("SELECT name FROM docSets"), kSetName);
  // A new set converts Markdown from the start: its one option row says so.
  QCOMPARE(Query("SELECT group_concat(name || '=' || value) FROM docSetOptions"), QString("useMultiMarkdown=1,replaceEarlierOutput=1"));
  QVERIFY(panel->cb_UseMultiMarkdown->isChecked());
  Shot(Window(), "new-documentation-set");

  ModalRunner::AddScript([&](QDialog& shown) {
    auto* chooser = qobject_cast<win_AddToDocSet*>(&shown);
    if (!chooser) return;
    QCOMPARE(chooser->lb_Items->RowCount(), 1);
    chooser->lb_Items->SetSelected(0, true);
    QTest::mouseClick(chooser->b_Add, Qt::LeftButton);
  });
  QTest::mouseClick(panel->b_AddSource, Qt::LeftButton);
  QCOMPARE(ModalRunner::PendingScripts(), 0);
  // The set's panel is built anew with its source.
  panel = Shown<DetailsDocSetContainer>();
  QVERIFY(panel);
  QCOMPARE(panel->lb_Sources->RowCount(), 1);

  // The editor: the scratch class, a private method and a constant go back.
  QStringList editorRows;
  ModalRunner::AddScript([&](QDialog& shown) {
    auto* editor = qobject_cast<win_EditDocSetSource*>(&shown);
    if (!editor) return;
    zobElementSetListBox& taken = *editor->lb_Selected;
    const auto open = [&](const QString& text, int from = 0) {
      const int row = RowWithText(taken, text, from);
      if (row >= 0) taken.SetExpanded(row, true);
      return row;
    };
    const auto leaveOut = [&](const QString& text, int from) {
      const int row = RowWithText(taken, text, from);
      QVERIFY2(row >= 0, qPrintable(text + " not in\n" + TreeRows(taken).join("\n")));
      for (int other = 0; other < taken.RowCount(); ++other) taken.SetSelected(other, other == row);
      QTest::mouseClick(editor->b_MoveToUnselected, Qt::LeftButton);
    };
    open("Classes");
    leaveOut("Sketchpad", 0);
    const int shape = open("Shape");
    open("Methods", shape);
    leaveOut("Invalidate", shape);
    open("Modules");
    const int geometry = open("Geometry");
    open("Constants", geometry);
    leaveOut("kTolerance", geometry);
    editorRows = TreeRows(taken);
    Shot(*editor, "source-editor");
    QTest::mouseClick(editor->b_Save, Qt::LeftButton);
  });
  panel->lb_Sources->SetSelected(0, true);
  QTest::mouseClick(panel->b_EditSource, Qt::LeftButton);
  QCOMPARE(editorRows, QStringList({"-Classes", "  +Circle", "  -Shape", "    -Methods", "       Area", "       Draw",
                                     "       MoveBy", "    +Properties", "  +Toolbox", "+Interfaces", "-Modules",
                                     "  -Geometry", "    -Constants", "       kPi", "    +Methods", "+Windows"}));
  panel = Shown<DetailsDocSetContainer>();
  QVERIFY(panel);

  // The built-in template, a style of it and Markdown.
  const auto choose = [](toolkit::PopupMenu& popup, const QString& text) {
    for (int row = 0; row < popup.RowCount(); ++row)
      if (popup.RowText(row) == text) return popup.SetSelectedIndex(row), true;
    return false;
  };
  QVERIFY(choose(*panel->pop_Templates, "Default Template"));
  QVERIFY(choose(*panel->pop_Style, "Default"));
  QVERIFY(panel->cb_UseMultiMarkdown->isChecked());
  Shot(Window(), "documentation-set");
  ShotWithMenu("Database", "database-menu");

  // A filter; showing it takes the set's panel away, which stores its edits.
  ModalRunner::AddScript([&](QDialog& shown) {
    auto* add = qobject_cast<win_AddItem*>(&shown);
    if (!add) return;
    add->rb_ItemType->button(win_AddItem::Filter)->click();
    QTest::keyClicks(add->tf_Name, kFilterName);
    QTest::mouseClick(add->b_Continue, Qt::LeftButton);
  });
  ClickPlus();
  RunEventLoop();
  filterID = Query("SELECT id FROM filters").toLongLong();
  QVERIFY(filterID > 0);
  Shot(Window(), "filter-added");
  QVERIFY(!Query("SELECT value FROM docSetOptions WHERE name='templateSet'").isEmpty());
  QCOMPARE(Query("SELECT value FROM docSetOptions WHERE name='useMultiMarkdown'"), QString("1"));
}

namespace {

// Item page, a documented text of the item that stands on it.
struct PageText {
  const char* page;
  const char* text;
};

// What the built set documents of the first version of the project.
const PageText kFirstTexts[] = {
    {"index.html", "Road draws figures along a route."},
    {"index.html", "The Road Crew"},
    {"Shape.html", "A figure on the drawing."},
    {"Shape.html", "Make a subclass for each kind of figure."},
    {"Shape.html", "The Circle class."},
    {"Shape.Area.html", "The area the shape covers."},
    {"Shape.Area.html", "the area in square points"},
    {"Shape.Draw.html", "Draws the shape with its <strong>outline</strong> first."},
    {"Shape.Draw.html", "the graphics to draw on"},
    {"Shape.MoveBy.html", "Moves the shape by an offset."},
    {"Shape.MoveBy.html", "the horizontal step"},
    {"Shape.MoveBy.html", "the vertical step"},
    {"Shape.X.html", "The horizontal position."},
    {"Shape.Y.html", "The vertical position."},
    {"Circle.html", "A round figure with a <em>radius</em>."},
    {"Circle.Area.html", "The area inside the circle."},
    {"Circle.Area.html", "pi times the radius squared"},
    {"Circle.Diameter.html", "Twice the radius of the circle."},
    {"Circle.Radius.html", "The distance from the centre to the edge."},
    {"Drawable.html", "Anything that can draw itself."},
    {"Drawable.Draw.html", "Draws the item on a graphics context."},
    {"Toolbox.html", "The tools a drawing is made with."},
    {"Toolbox.Pick.html", "Picks the tool of that name."},
    {"Toolbox.Pick.html", "the name of the tool"},
    {"Toolbox.Pick.html", "a new shape of the kind the tool draws"},
    {"Geometry.html", "Measures on the drawing."},
    {"Geometry.Distance.html", "The distance between two points."},
    {"Geometry.Distance.html", "the horizontal position of the first point"},
    {"Geometry.Distance.html", "the vertical position of the second point"},
    {"Geometry.Distance.html", "the length of the straight line between them"},
    {"MainWindow.html", "The window the drawing is shown in."},
    {"MainWindow.Opening.html", "Shows a first circle on the drawing."},
};

// Texts of what the set leaves out, and pages it never writes.
const char* const kLeftOutTexts[] = {"A scratch area kept out of the manual.", "Scribbles on the pad.",
                                     "Marks the shape for the next redraw."};
const char* const kLeftOutPages[] = {"Sketchpad.html", "Sketchpad.Scribble.html", "Shape.Invalidate.html",
                                     "Geometry.kTolerance.html"};

}  // namespace

// 5. Build: the pages of what the set takes appear in the folder chosen, the
// index lists exactly that, and every documented text is on its item's page.
void RoadTest::buildPages() {
  if (stopped) QSKIP("an earlier step failed");
  Window().SideBarList()->SelectDocSetByDBID(docSetID);
  auto* panel = Shown<DetailsDocSetContainer>();
  QVERIFY(panel);
  QCOMPARE(DocSetStatus(), zobDocSetItem::eStatus::NeedsExport);
  QueueBuild();
  files.answers = {outputFolder};
  // The message of what was written, and its button that opens the folder.
  boxes.answers = {"Open Folder"};
  boxes.boxes.clear();
  QTest::mouseClick(panel->b_Build, Qt::LeftButton);
  QCOMPARE(processingMet, QStringList{"processing"});
  QVERIFY2(boxes.shown.isEmpty(), qPrintable(boxes.shown.join("\n")));
  QCOMPARE(files.asked.last().kind, QString("folder"));
  const QString folder = SourceFolder();
  QCOMPARE(desktop.shownFolders.size(), 1);
  QCOMPARE(boxes.boxes.size(), 1);
  QCOMPARE(boxes.boxes[0].message, QStringLiteral("Wrote 25 pages into \u201C%1\u201D.").arg(folder));
  QVERIFY2(QFile::exists(folder + "/index.html"), "no index page was written");
  QCOMPARE(PageNames(folder),
           QStringList({"Circle.Area.html", "Circle.Diameter.html", "Circle.Radius.html", "Circle.html",
                        "Drawable.Draw.html", "Drawable.html", "Geometry.Distance.html", "Geometry.html",
                        "Geometry.kPi.html", "MainWindow.Opening.html", "MainWindow.html", "MainWindow.mCurrent.html",
                        "Shape.Area.html", "Shape.Draw.html", "Shape.MoveBy.html", "Shape.X.html", "Shape.Y.html",
                        "Shape.html", "Shape.mDirty.html", "Toolbox.Pick.html", "Toolbox.html",
                        "Zobrin_coverage.html", "Zobrin_hierarchy.html", "Zobrin_members.html", "index.html"}));

  // The index lists the items the set takes, beside its own link and the
  // links to the source's overview pages.
  QStringList items = LinkedPages(ReadText(folder + "/index.html"));
  items.removeAll("index.html");
  items.sort();
  QCOMPARE(items, QStringList({"Circle.html", "Drawable.html", "Geometry.html", "MainWindow.html", "Shape.html",
                               "Toolbox.html", "Zobrin_coverage.html", "Zobrin_hierarchy.html",
                               "Zobrin_members.html"}));
  for (const PageText& row : kFirstTexts)
    QVERIFY2(Decoded(ReadText(folder + "/" + row.page)).contains(QString::fromUtf8(row.text)),
             qPrintable(QString("%1 lacks: %2").arg(row.page, row.text)));
  for (const char* page : kLeftOutPages) QVERIFY2(!QFile::exists(folder + "/" + page), page);
  for (const QString& page : PagePaths(folder))
    for (const char* text : kLeftOutTexts) QVERIFY2(!ReadText(page).contains(text), qPrintable(page + ": " + text));
  QCOMPARE(DocSetStatus(), zobDocSetItem::eStatus::NoChanges);
  Shot(Window(), "built");
  // The pages are checked with the tools once the rebuild has written the
  // second version over them in place: a copy keeps the first.
  firstBuildCopy = home.filePath("FirstBuild");
  QVERIFY(QDir().mkpath(firstBuildCopy));
  for (const QString& page : QDir(folder).entryList(QDir::Files))
    QVERIFY(QFile::copy(folder + "/" + page, firstBuildCopy + "/" + page));
}

// 6. The project changes on disk: a member added, one removed, a comment
// changed, a class renamed in letter case. The side bar sees it, the review
// lists exactly that, the set takes the new member of a class it took whole
// and needs a rebuild, and the rebuilt pages follow.
void RoadTest::editRescanAndRebuild() {
  if (stopped) QSKIP("an earlier step failed");
  const QString circle = projectFolder + "/Shapes/Circle.xojo_code";
  QString text = ReadText(circle);
  const QString diameter = QStringLiteral(
      "\t#tag Method, Flags = &h0\n\t\tFunction Diameter() As Double\n\t\t  '] Twice the radius of the circle.\n"
      "\t\t  Return 2 * Radius\n\t\tEnd Function\n\t#tag EndMethod\n");
  const QString circumference = QStringLiteral(
      "\t#tag Method, Flags = &h0\n\t\tFunction Circumference() As Double\n"
      "\t\t  '] The length of the edge of the circle.\n\t\t  Return 2 * 3.14159 * Radius\n"
      "\t\tEnd Function\n\t#tag EndMethod\n");
  QVERIFY(text.contains(diameter));
  QVERIFY(WriteText(circle, text.replace(diameter, circumference)));
  const QString shape = projectFolder + "/Shapes/Shape.xojo_code";
  text = ReadText(shape);
  QVERIFY(text.contains("Moves the shape by an offset."));
  text.replace("Moves the shape by an offset.", "Shifts the shape by an offset.");
  // A description as the IDE writes it: on the tag line, in hexadecimal
  // ("Paints the shape, as the IDE describes it.").
  const QString drawTag = QStringLiteral("\t#tag Method, Flags = &h0\n\t\tSub Draw(");
  QVERIFY(text.contains(drawTag));
  text.replace(drawTag, QStringLiteral("\t#tag Method, Flags = &h0, Description = "
                                       "5061696E7473207468652073686170652C2061732074686520494445206465736372696265732069742E"
                                       "\n\t\tSub Draw("));
  QVERIFY(WriteText(shape, text));
  const QString toolbox = projectFolder + "/Toolbox.xojo_code";
  QVERIFY(WriteText(toolbox, ReadText(toolbox).replace("Class Toolbox", "Class ToolBox")));
  QVERIFY(WriteText(projectFile, ReadText(projectFile).replace("Class=Toolbox;", "Class=ToolBox;")));
  QVERIFY(MarkSavedLater(projectFile, 2));

  // The refresh button reads the file's state again.
  QTest::mouseClick(Window().cc_SideBar()->b_RefreshButton(), Qt::LeftButton);
  RunEventLoop();
  QCOMPARE(SourceStatus(), zobSourceItem::eStatus::ContentsChanged);
  Window().SideBarList()->SelectSourceByDBID(1);
  auto* source = Shown<DetailsSourceContainer>();
  QVERIFY(source);
  Shot(Window(), "source-changed");

  QueueRescan("rescan-again", "review-changes");
  QTest::mouseClick(source->b_Rescan(), Qt::LeftButton);
  QCOMPARE(processingMet, QStringList({"processing", "review"}));
  QCOMPARE(reviewRows, QStringList({"Modified Class Circle", "  Added Method Circumference()",
                                     "  Removed Method Diameter()", "Modified Class Shape",
                                     "  Modified Method Draw(Graphics)", "  Modified Method MoveBy(Double,Double)",
                                     "Modified Class ToolBox"}));
  QCOMPARE(SourceStatus(), zobSourceItem::eStatus::UpToDate);
  // The set took every member of Circle, so the new member joins it: the
  // set needs a rebuild and has nothing new to review.
  QCOMPARE(DocSetStatus(), zobDocSetItem::eStatus::NeedsExport);
  Window().SideBarList()->SelectDocSetByDBID(docSetID);
  auto* panel = Shown<DetailsDocSetContainer>();
  QVERIFY(panel);
  QVERIFY(panel->b_ReviewLeftOut->isHidden());

  // The editor lists it among what the set takes.
  ModalRunner::AddScript([&](QDialog& shown) {
    auto* editor = qobject_cast<win_EditDocSetSource*>(&shown);
    if (!editor) return;
    zobElementSetListBox& right = *editor->lb_Selected;
    for (const char* text : {"Classes", "Circle", "Methods"}) {
      const int row = RowWithText(right, text);
      QVERIFY2(row >= 0, qPrintable(QString(text) + " not in\n" + TreeRows(right).join("\n")));
      right.SetExpanded(row, true);
    }
    QVERIFY2(RowWithText(right, "Circumference") >= 0, qPrintable(TreeRows(right).join("\n")));
    Shot(*editor, "new-member-taken");
    QTest::mouseClick(editor->b_Cancel, Qt::LeftButton);
  });
  panel->lb_Sources->SetSelected(0, true);
  QTest::mouseClick(panel->b_EditSource, Qt::LeftButton);
  QCOMPARE(ModalRunner::PendingScripts(), 0);
  QCOMPARE(DocSetStatus(), zobDocSetItem::eStatus::NeedsExport);
  panel = Shown<DetailsDocSetContainer>();
  QVERIFY(panel);
  Shot(Window(), "needs-rebuild");

  QueueBuild();
  files.answers = {outputFolder};
  boxes.answers = {"Open Folder"};
  QTest::mouseClick(panel->b_Build, Qt::LeftButton);
  QCOMPARE(processingMet, QStringList{"processing"});
  QVERIFY2(boxes.shown.isEmpty(), qPrintable(boxes.shown.join("\n")));
  QCOMPARE(desktop.shownFolders.size(), 2);
  const QString folder = SourceFolder();
  // A set made in the window replaces its earlier output in place: the
  // one source folder, the class renamed in letter case under its new name
  // alone.
  QCOMPARE(QDir(outputFolder).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size(), 1);
  QCOMPARE(PageNames(folder),
           QStringList({"Circle.Area.html", "Circle.Circumference.html", "Circle.Radius.html", "Circle.html",
                        "Drawable.Draw.html", "Drawable.html", "Geometry.Distance.html", "Geometry.html",
                        "Geometry.kPi.html", "MainWindow.Opening.html", "MainWindow.html", "MainWindow.mCurrent.html",
                        "Shape.Area.html", "Shape.Draw.html", "Shape.MoveBy.html", "Shape.X.html", "Shape.Y.html",
                        "Shape.html", "Shape.mDirty.html", "ToolBox.Pick.html", "ToolBox.html",
                        "Zobrin_coverage.html", "Zobrin_hierarchy.html", "Zobrin_members.html", "index.html"}));
  for (const QString& page : PagePaths(folder))
    QVERIFY2(!ReadText(page).contains("Twice the radius of the circle."), qPrintable(page));
  QVERIFY(Decoded(ReadText(folder + "/Shape.MoveBy.html")).contains("Shifts the shape by an offset."));
  QVERIFY(Decoded(ReadText(folder + "/Shape.Draw.html")).contains("Paints the shape, as the IDE describes it."));
  QVERIFY(Decoded(ReadText(folder + "/Circle.Circumference.html")).contains("The length of the edge of the circle."));
  QVERIFY(Decoded(ReadText(folder + "/ToolBox.html")).contains("The tools a drawing is made with."));
  QVERIFY(LinkedPages(ReadText(folder + "/index.html")).contains("ToolBox.html"));
  QCOMPARE(DocSetStatus(), zobDocSetItem::eStatus::NoChanges);
  rebuiltFolder = folder;
  Shot(Window(), "rebuilt");
}

// 7. The set renamed and the filter removed; quit, start again: the same
// database opens with the same sets, selection and statuses.
void RoadTest::renameQuitAndStartAgain() {
  if (stopped) QSKIP("an earlier step failed");
  Window().SideBarList()->SelectDocSetByDBID(docSetID);
  auto* panel = Shown<DetailsDocSetContainer>();
  QVERIFY(panel);
  ModalRunner::AddScript([&](QDialog& shown) {
    auto* rename = qobject_cast<win_RenameItem*>(&shown);
    if (!rename) return;
    rename->tf_NewName->selectAll();
    QTest::keyClicks(rename->tf_NewName, kRenamedSet);
    Shot(*rename, "rename-set");
    QTest::mouseClick(rename->b_Save, Qt::LeftButton);
  });
  QTest::mouseClick(panel->b_Rename, Qt::LeftButton);
  QCOMPARE(Query("SELECT name FROM docSets"), kRenamedSet);

  Window().SideBarList()->SelectFilterByDBID(filterID);
  RunEventLoop();
  boxes.answers = {"Yes"};
  QTest::mouseClick(Window().cc_SideBar()->b_MinusButton(), Qt::LeftButton);
  QCOMPARE(Query("SELECT count(*) FROM filters"), QString("0"));
  Window().SideBarList()->SelectDocSetByDBID(docSetID);
  QVERIFY(Shown<DetailsDocSetContainer>());
  Shot(Window(), "before-quit");

  const QString selection = Query("SELECT elementID || ':' || type FROM docSetElements ORDER BY 1") + "|" +
                            Query("SELECT subElementID || ':' || type FROM docSetSubElements ORDER BY 1");
  const QStringList menus = MenuTitles(Window());
  const qint64 sourceStatus = SourceStatus();
  const qint64 setStatus = DocSetStatus();

  QCOMPARE(EndCodeOf([&] { session->Application().QuitRequest(); }), std::optional<int>(0));
  QVERIFY(!RoadSession::MainWindow());
  EndSession();

  session = std::make_unique<RoadSession>(RoadSession::Services{&boxes, &files, &desktop}, home.filePath("home"));
  const qsizetype asked = files.asked.size();
  session->Start();
  QTRY_VERIFY_WITH_TIMEOUT(RoadSession::MainWindow() != nullptr, 15000);
  QCOMPARE(files.asked.size(), asked);  // nothing asked: the remembered database opened
  QCOMPARE(Window().GetFilePath(), QFileInfo(databasePath).canonicalFilePath());
  QCOMPARE(Query("SELECT name FROM docSets"), kRenamedSet);
  QCOMPARE(Query("SELECT count(*) FROM filters"), QString("0"));
  QCOMPARE(Query("SELECT elementID || ':' || type FROM docSetElements ORDER BY 1") + "|" +
               Query("SELECT subElementID || ':' || type FROM docSetSubElements ORDER BY 1"),
           selection);
  QCOMPARE(SourceStatus(), sourceStatus);
  QCOMPARE(DocSetStatus(), setStatus);
  QCOMPARE(MenuTitles(Window()), menus);  // the second start's menus are built once
  Window().SideBarList()->SelectDocSetByDBID(docSetID);
  QVERIFY(Shown<DetailsDocSetContainer>());
  Shot(Window(), "started-again");
  QVERIFY2(boxes.shown.isEmpty(), qPrintable(boxes.shown.join("\n")));
}

// Both builds' pages, the first one's as copied before the second replaced
// it: valid
// HTML, and clean in the browser, which also pictures the rebuilt page of
// the changed class. The tools run apart from the steps: they take longest.
void RoadTest::builtPagesPassTheChecks() {
  if (stopped) QSKIP("an earlier step failed");
  const Checker checker = FindChecker(QStringLiteral(ZOBRIN_HTMLCHECK_DIR));
  REQUIRE_CHECKER(checker);
  const QStringList pages = PagePaths(outputFolder) + PagePaths(firstBuildCopy);
  QCOMPARE(pages.size(), 2 * 25);  // 22 item and index pages and 3 overview pages per build
  const RunResult valid = ValidateHtml(checker, pages);
  QVERIFY2(valid.exitCode == 0, qPrintable(valid.output));
  const QString shot = QStringLiteral("%1-rebuilt-page").arg(++shots, 2, 10, QLatin1Char('0'));
  const RunResult rendered =
      RenderInChromium(checker, {"--screenshots", kShots, "--shot", shot + "=" + rebuiltFolder + "/Circle.html"}, pages);
  QVERIFY2(rendered.exitCode == 0, qPrintable(rendered.output));
  QVERIFY(QFile::exists(kShots + "/" + shot + "-wide-light.png"));
  QVERIFY(KeepForReadme("rebuilt-page", kShots + "/" + shot + "-wide-light.png"));
}

ZOB_REGISTER_TEST(RoadTest)
#include "tst_Road.moc"
