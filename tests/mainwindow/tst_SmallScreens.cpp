#include "mainwindow/OperationsFixture.h"
#include "support/TestRegistry.h"

#include "dialogs/win_AddToDocSet.h"
#include "dialogs/win_DuplicateSubElements.h"
#include "dialogs/win_EditDocSetSource.h"
#include "dialogs/win_Errors.h"
#include "dialogs/win_TemplateProblems.h"
#include "dialogs/win_WarnDocSetsAffectedByDelete.h"
#include "mainwindow/LeftContainer.h"
#include "panels/DetailsDocSetContainer.h"
#include "elementsetlist/zobElementSetListBox.h"
#include "toolkit/CreateWindow.h"
#include "toolkit/ListBox.h"
#include "toolkit/PopupMenu.h"
#include "toolkit/ScreenFit.h"
#include "toolkit/kova_SideBarButtonCore.h"
#include "toolkit/kova_SideBarButtons.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>

// The windows on a screen with less free room than their designs (the CTest
// entries give the offscreen platform a 1280 x 720 screen, and a 1366 x 768
// one at a scale of 125 %): each window's frame lies in the free area, and
// every button it shows can be reached, scrolled into view where its part
// scrolls.
namespace {

QRect FreeArea() { return QGuiApplication::primaryScreen()->availableGeometry(); }

// The screen as the screenshots name it: "1280x720", "1366x768@1.25".
QString ScreenLabel() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  const qreal scale = screen->devicePixelRatio();
  return screen->name() + (scale == 1.0 ? QString() : QStringLiteral("@") + QString::number(scale));
}

void SaveFitScreenshot(QWidget& window, const QString& name) {
  QVERIFY(SaveScreenshot(window, QStringLiteral("fit/") + name + QStringLiteral("-") + ScreenLabel()));
}

// The widget's box in its window's coordinates.
QRect BoxInWindow(const QWidget& widget) { return {widget.mapTo(widget.window(), QPoint(0, 0)), widget.size()}; }

// Whether all of the widget shows: within every parent up to its window,
// and the window's part of it within the free area of the screen. Its
// outermost pixels aside: some designs tuck a border line under the edge of
// the parent (the side bar's plus button starts at -1).
bool WhollyShown(const QWidget& widget) {
  const QRect box = BoxInWindow(widget).adjusted(1, 1, -1, -1);
  for (const QWidget* parent = widget.parentWidget(); parent; parent = parent->parentWidget())
    if (!(parent->isWindow() ? parent->rect() : BoxInWindow(*parent)).contains(box)) return false;
  return FreeArea().contains(QRect(widget.window()->mapToGlobal(box.topLeft()), box.size()));
}

QString NameOf(const QWidget& widget) {
  if (!widget.objectName().isEmpty()) return widget.objectName();
  if (auto* button = qobject_cast<const QAbstractButton*>(&widget)) return button->text();
  return widget.metaObject()->className();
}

// What a person can press: the visible buttons, and the side bar's strip.
QList<QWidget*> Pressables(QWidget& window) {
  QList<QWidget*> found;
  for (QAbstractButton* button : window.findChildren<QAbstractButton*>())
    if (button->isVisible()) found << button;
  for (kova_SideBarButtonCore* button : window.findChildren<kova_SideBarButtonCore*>())
    if (button->isVisible()) found << button;
  return found;
}

// The names of the pressables that cannot be brought wholly into view;
// `scrollTo` moves a scrolling part so that the widget shows, as far as
// its scrolling goes.
QStringList Unreachable(QWidget& window, const std::function<void(QWidget&)>& scrollTo) {
  QStringList names;
  for (QWidget* widget : Pressables(window)) {
    scrollTo(*widget);
    if (!WhollyShown(*widget)) names << NameOf(*widget);
  }
  return names;
}

// Scrolls the main window's details area so that the widget, when it lies
// in the panel, ends at the area's bottom or lower, as the scroll bar allows.
void ScrollDetailsTo(win_Main& window, QWidget& widget) {
  DetailsDummyContainer& holder = *window.cc_Content()->DetailsDummyContainer1();
  QScrollBar& bar = *window.cc_Content()->ScrollBar1();
  zobDetailsContainer* panel = holder.GetContents();
  if (!panel || !panel->isAncestorOf(&widget)) return;
  const int bottom = widget.mapTo(panel, QPoint(0, widget.height())).y();
  bar.setValue(qBound(0, bottom - holder.height(), bar.maximum()));
}

void ScrollAreasTo(QWidget& widget) {
  for (QWidget* parent = widget.parentWidget(); parent; parent = parent->parentWidget())
    if (auto* area = qobject_cast<QScrollArea*>(parent)) area->ensureWidgetVisible(&widget, 0, 0);
}

// The frame lies in the free area, and the smallest size the window can be
// given fits there too.
void VerifyFits(QWidget& window) {
  QVERIFY2(FreeArea().contains(window.frameGeometry()),
           qPrintable(QStringLiteral("frame %1,%2 %3x%4")
                          .arg(window.frameGeometry().x())
                          .arg(window.frameGeometry().y())
                          .arg(window.frameGeometry().width())
                          .arg(window.frameGeometry().height())));
  const QSize frame = window.frameGeometry().size() - window.size();
  QVERIFY(window.minimumSize().boundedTo(FreeArea().size() - frame) == window.minimumSize());
}

// A documentation set (id 1) that takes source 1, three sources (in place,
// moved, missing), and a filter (id 1).
struct SmallScreenFixture : OperationsFixture {
  qint64 inPlace = 0, moved = 0, missing = 0;

  SmallScreenFixture() {
    const QString path = MakeFile("Tools.rbvcp", "manifest");
    inPlace = InsertSource(path, path, QStringLiteral("2024-01-01 00:00:00"));
    const QString gone = MakeFile("Gone.rbvcp");
    moved = InsertSource(gone, gone);
    QFile::rename(gone, folder.filePath("Elsewhere.rbvcp"));
    const QString lost = MakeFile("Lost.rbvcp");
    missing = InsertSource(lost, lost);
    QFile::remove(lost);
    Exec("INSERT INTO docSets (id, name, needsExport) VALUES (1, 'Guide', 0), (2, 'Library', 0)");
    Exec(QStringLiteral("INSERT INTO docSetSources (docSetID, sourceID, displayName, folderName, "
                        "hasUnacknowledgedChanges) VALUES (1, %1, 'Tools', 'tools', 0)")
             .arg(inPlace));
    Exec("INSERT INTO docSetOtherReferencedDocSets (primaryDocSetID, otherDocSetID, path) VALUES (1, 2, '../lib')");
    Exec(QStringLiteral("INSERT INTO elements (id, sourceID, name, type) VALUES (10, %1, 'Widget', 1), "
                        "(11, %1, 'Gadget', 1)")
             .arg(inPlace));
    Exec(QStringLiteral("INSERT INTO docSetElements (docSetID, sourceID, elementID, type) VALUES (1, %1, 10, 1)")
             .arg(inPlace));
    Exec("INSERT INTO filters (id, name) VALUES (1, 'Public')");
  }
};

}  // namespace

class SmallScreensTest : public QObject {
  Q_OBJECT

 private slots:
  // The checks below mean something only where the designs do not fit.
  void initTestCase() { QVERIFY2(FreeArea().height() <= 720, qPrintable(ScreenLabel())); }

  // The main window with each kind of details panel: the window and its
  // minimum fit, the side bar's strip stays below a shorter list, and a
  // panel taller than the area scrolls to every one of its buttons.
  void mainWindow_data() {
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("panel");
    QTest::newRow("nothing") << QString() << QString() << QString();
    QTest::newRow("source") << win_Main::kSourceFiles << "in place" << "DetailsSourceContainer";
    QTest::newRow("moved source") << win_Main::kSourceFiles << "moved" << "DetailsResolveMovedSourceContainer";
    QTest::newRow("missing source") << win_Main::kSourceFiles << "missing"
                                    << "DetailsResolveMissingSourceContainer";
    QTest::newRow("documentation set") << win_Main::kDocumentationSets << "1" << "DetailsDocSetContainer";
    QTest::newRow("filter") << win_Main::kFilters << "1" << "DetailsFilterContainer";
  }
  void mainWindow() {
    QFETCH(QString, section);
    QFETCH(QString, item);
    QFETCH(QString, panel);
    SmallScreenFixture f;
    auto window = f.OpenWindow();
    QVERIFY(window);
    QCoreApplication::processEvents();
    if (!section.isEmpty()) {
      const qint64 id = item == "in place" ? f.inPlace : item == "moved" ? f.moved : item == "missing" ? f.missing
                                                                                                      : item.toLongLong();
      SelectAndBuild(*window, section, id);
      QVERIFY(Shown(*window));
      QCOMPARE(QString(Shown(*window)->metaObject()->className()), panel);
    }
    QTest::qWait(30);  // the contents fix-up after a new panel

    VerifyFits(*window);
    if (QTest::currentTestFailed()) return;
    LeftContainer& sideBar = *window->cc_SideBar();
    for (QWidget* strip : {static_cast<QWidget*>(sideBar.b_PlusButton()), static_cast<QWidget*>(sideBar.b_MinusButton()),
                           static_cast<QWidget*>(sideBar.b_RefreshButton()),
                           static_cast<QWidget*>(sideBar.b_InfoButton())}) {
      QVERIFY2(strip->isVisible() && WhollyShown(*strip), qPrintable(NameOf(*strip)));
      QVERIFY(strip->y() >= sideBar.SideBarListBox()->geometry().bottom());
    }
    // A panel is never squeezed so that its controls overlap: it keeps its
    // height and the area scrolls.
    if (zobDetailsContainer* shown = Shown(*window)) {
      DetailsDummyContainer& holder = *window->cc_Content()->DetailsDummyContainer1();
      QCOMPARE(window->cc_Content()->ScrollBar1()->maximum(), qMax(0, shown->height() - holder.height()));
      if (auto* docSet = qobject_cast<DetailsDocSetContainer*>(shown)) {
        const QRect list = docSet->lb_OtherReferenced->geometry();
        QVERIFY2(list.height() >= 20, qPrintable(QString::number(list.height())));
        QVERIFY(docSet->b_AddReferenced->y() > list.bottom());
      }
    }
    const QString name = QStringLiteral("main-") + (section.isEmpty() ? QStringLiteral("empty") : QTest::currentDataTag());
    SaveFitScreenshot(*window, QString(name).replace(' ', '-'));
    QCOMPARE(Unreachable(*window, [&](QWidget& widget) { ScrollDetailsTo(*window, widget); }), QStringList());
    if (panel == "DetailsDocSetContainer") {
      QScrollBar& bar = *window->cc_Content()->ScrollBar1();
      bar.setValue(bar.maximum());
      SaveFitScreenshot(*window, "main-documentation-set-scrolled");
    }
  }

  // The main window opens as wide as the screen's free room allows, up to
  // 1280 pixels, with the documentation-set panel whole on a 1280 x 720
  // screen, and the panel's top rows span it: Rename
  // and Clear Status at the left, the build buttons at the right, the two
  // popups half each between; widened further, the rows follow.
  void documentationSetPanelAtTheOpeningWidthAndWider() {
    SmallScreenFixture f;
    auto window = f.OpenWindow();
    QVERIFY(window);
    QVERIFY2(window->width() > 998 && window->width() <= 1280, qPrintable(QString::number(window->width())));
    QVERIFY(window->width() >= qMin(1280, FreeArea().width() - 2 * 8));
    VerifyFits(*window);
    SelectAndBuild(*window, win_Main::kDocumentationSets, 1);
    auto* panel = qobject_cast<DetailsDocSetContainer*>(Shown(*window));
    QVERIFY(panel);
    QTest::qWait(30);
    QScrollBar& bar = *window->cc_Content()->ScrollBar1();
    for (const int extra : {0, 400}) {
      if (extra) window->resize(window->width() + extra, window->height());
      QTest::qWait(30);
      const int right = panel->width() - 20;
      QCOMPARE(panel->b_Rename->x(), 16);
      QCOMPARE(panel->b_Build->geometry().right() + 1, right);
      QCOMPARE(panel->pop_Style->geometry().right() + 1, right);
      QVERIFY(panel->b_ClearStatus->geometry().right() < panel->b_BuildAndPreview->x());
      QCOMPARE(panel->b_BuildAndPreview->geometry().right() + 1 + 12, panel->b_Build->x());
      // The popups share the width beside their labels alike.
      QVERIFY(qAbs(panel->pop_Templates->width() - panel->pop_Style->width()) <= 3);
      QCOMPARE(panel->Label5->x() - (panel->pop_Templates->geometry().right() + 1), 12);
      QCOMPARE(panel->l_TemplateWarning->geometry().right(), panel->pop_Templates->geometry().right());
      QCOMPARE(panel->l_StyleWarning->geometry().right(), panel->pop_Style->geometry().right());
      // Below its least fitted height the panel scrolls; what it shows
      // in height is the same at every width.
      DetailsDummyContainer& holder = *window->cc_Content()->DetailsDummyContainer1();
      QCOMPARE(bar.maximum(), qMax(0, panel->height() - holder.height()));
      // On a 1280 x 720 screen the panel, with every option row, fits the
      // area whole: there is nothing to scroll, and each of its controls
      // shows without scrolling.
      if (ScreenLabel() == QStringLiteral("1280x720")) {
        QCOMPARE(bar.maximum(), 0);
        QCOMPARE(panel->height(), holder.height());
        for (QWidget* control : panel->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
          if (!extra && control->isVisible()) QVERIFY2(WhollyShown(*control), qPrintable(NameOf(*control)));
      }
      // Widened past the screen, the window's right part lies off it.
      if (!extra)
        QCOMPARE(Unreachable(*window, [&](QWidget& widget) { ScrollDetailsTo(*window, widget); }), QStringList());
      bar.setValue(0);
      SaveFitScreenshot(*window, extra ? "documentation-set-panel-widened" : "documentation-set-panel");
    }
  }

  // The source editor as the documentation-set panel opens it: Save and
  // Cancel stay in view below the content, the lists give up height, and
  // nothing else leaves the reach of the scrolled content.
  void sourceEditor() {
    SmallScreenFixture f;
    auto window = f.OpenWindow();
    QVERIFY(window);
    SelectAndBuild(*window, win_Main::kDocumentationSets, 1);
    auto* panel = qobject_cast<DetailsDocSetContainer*>(Shown(*window));
    QVERIFY(panel);
    bool checked = false;
    ModalRunner::AddScript([&](QDialog& shown) {
      auto* editor = dynamic_cast<win_EditDocSetSource*>(&shown);
      QVERIFY(editor);
      VerifyFits(*editor);
      if (QTest::currentTestFailed()) return;
      auto* content = editor->findChild<QScrollArea*>();
      QVERIFY(content);
      for (QPushButton* button : {editor->b_Save, editor->b_Cancel}) {
        QVERIFY(!content->isAncestorOf(button));
        QVERIFY2(WhollyShown(*button), qPrintable(button->text()));
        QVERIFY(button->y() >= content->geometry().bottom());
      }
      for (zobElementSetListBox* list : {editor->lb_Unselected, editor->lb_Selected}) {
        QVERIFY(list->height() < 553);
        QVERIFY(list->geometry().bottom() > editor->b_MoveAllToUnselected->geometry().bottom());
      }
      SaveFitScreenshot(*editor, "editor");
      QCOMPARE(Unreachable(*editor, ScrollAreasTo), QStringList());
      checked = true;
      editor->b_Cancel->click();
    });
    panel->lb_Sources->SetListIndex(0);
    panel->b_EditSource->click();
    QVERIFY(checked);
    QVERIFY(f.boxes.shown.isEmpty());
  }

  // Shorter still than any screen here makes it: the lists keep their
  // least height and the content scrolls, while Save and Cancel stay put.
  void sourceEditorBelowItsLeastHeight() {
    auto editor = CreateWindow<win_EditDocSetSource>();
    editor->setFixedSize(editor->width(), 420);
    editor->show();
    QVERIFY(QTest::qWaitForWindowExposed(editor.get()));
    auto* content = editor->findChild<QScrollArea*>();
    QVERIFY(content);
    QVERIFY(content->verticalScrollBar()->isVisible());
    QVERIFY(content->verticalScrollBar()->maximum() > 0);
    for (zobElementSetListBox* list : {editor->lb_Unselected, editor->lb_Selected}) QCOMPARE(list->height(), 380);
    for (QPushButton* button : {editor->b_Save, editor->b_Cancel}) QVERIFY2(WhollyShown(*button), qPrintable(button->text()));
    SaveFitScreenshot(*editor, "editor-420-high");
    QCOMPARE(Unreachable(*editor, ScrollAreasTo), QStringList());
  }

  // The larger dialogs, opened as the program opens them: those that fit
  // with a title bar keep their designed size, a taller one is fitted, and
  // each shows every button within the free area.
  void dialogs_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QSize>("designed");
    QTest::newRow("add to documentation set") << "add" << QSize(706, 602);
    QTest::newRow("deletion warning") << "warning" << QSize(616, 522);
    QTest::newRow("errors") << "errors" << QSize(774, 542);
    QTest::newRow("template problems") << "templates" << QSize(800, 500);
    QTest::newRow("duplicate items") << "duplicates" << QSize(804, 650);
  }
  void dialogs() {
    QFETCH(QString, kind);
    QFETCH(QSize, designed);
    RecordingMessageBoxes boxes;
    MessageBoxes::setCurrent(&boxes);
    bool checked = false;
    ModalRunner::AddScript([&](QDialog& shown) {
      VerifyFits(shown);
      if (QTest::currentTestFailed()) return;
      QCOMPARE(shown.size(), designed.boundedTo(FreeArea().size().shrunkBy(ScreenFit::kFrameAllowance)));
      SaveFitScreenshot(shown, kind);
      QCOMPARE(Unreachable(shown, ScrollAreasTo), QStringList());
      checked = true;
      shown.hide();
    });
    if (kind == "add") {
      auto dialog = CreateWindow<win_AddToDocSet>();
      ModalRunner::Run(*dialog);
    } else if (kind == "warning") {
      CreateWindow<win_WarnDocSetsAffectedByDelete>()->SetupAndShowModal(QStringList{QStringLiteral("Guide")},
                                                                          QStringList{QStringLiteral("Library")});
    } else if (kind == "errors") {
      CreateWindow<win_Errors>()->SetupAndShowModal(QStringLiteral("ERROR"),
                                                    QStringLiteral("Errors loading changes (1)."),
                                                    {QStringLiteral("first"), QStringLiteral("second")});
    } else if (kind == "duplicates") {
      auto dialog = CreateWindow<win_DuplicateSubElements>();
      ModalRunner::Run(*dialog);
    } else {
      auto dialog = CreateWindow<win_TemplateProblems>();
      dialog->AddBuiltInTemplateProblem(QStringLiteral("Standard"), QStringLiteral("File Format Version Mismatch"));
      ModalRunner::Run(*dialog);
    }
    ModalRunner::EndScripting();
    MessageBoxes::setCurrent(nullptr);
    QVERIFY(checked);
  }
};

ZOB_REGISTER_TEST(SmallScreensTest)
#include "tst_SmallScreens.moc"
