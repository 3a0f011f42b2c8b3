// Where the dialogs open on a desktop of two screens, with the main window
// away from the centre of its screen: those placed over their parent are
// centred on the main window, those placed on their parent's screen on the
// main window's screen, those placed on the main screen on the primary
// screen, each within the free area of its screen.

#include "mainwindow/OperationsFixture.h"
#include "mainwindow/RescanFixtures.h"
#include "support/Screenshots.h"
#include "support/TestRegistry.h"

#include "appwindows/ZobrinWindows.h"
#include "dialogs/win_AddToDocSet.h"
#include "dialogs/win_EditDocSetSource.h"
#include "mainwindow/LeftContainer.h"
#include "mainwindow/win_SideBarKey.h"
#include "panels/DetailsDocSetContainer.h"
#include "toolkit/kova_SideBarButtons.h"

#include <QPainter>
#include <QPushButton>
#include <QScreen>

namespace {

// The desktop as one picture, half size: the screens, the main window and
// the dialog drawn where they are.
QImage Desktop(QWidget& main, QWidget& dialog) {
  QRect desktop;
  for (const QScreen* screen : QGuiApplication::screens()) desktop |= screen->geometry();
  const qreal scale = 0.5;
  QImage image(desktop.size() * scale, QImage::Format_RGB32);
  image.fill(QColor(0x20, 0x20, 0x20));
  QPainter painter(&image);
  painter.scale(scale, scale);
  painter.translate(-desktop.topLeft());
  for (const QScreen* screen : QGuiApplication::screens()) {
    painter.fillRect(screen->geometry(), QColor(0x4A, 0x6A, 0x8A));
    painter.setPen(QPen(Qt::white, 4));
    painter.drawRect(screen->geometry().adjusted(2, 2, -2, -2));
  }
  painter.drawPixmap(main.geometry().topLeft(), main.grab());
  painter.drawPixmap(dialog.geometry().topLeft(), dialog.grab());
  // Outlined: the main window in yellow (a larger dialog hides it), the
  // dialog in red.
  painter.setPen(QPen(Qt::yellow, 6, Qt::DashLine));
  painter.drawRect(main.geometry());
  painter.setPen(QPen(Qt::red, 6));
  painter.drawRect(dialog.geometry());
  painter.end();
  return image;
}

// Where each modal window met was shown, by title, with a desktop picture
// of the one under test.
struct Placements {
  QString title;
  QString screenshot;
  QWidget* main = nullptr;
  QHash<QString, QRect> shownAt;

  void Queue(int runs) {
    for (int run = 0; run < runs; ++run) ModalRunner::AddScript([this](QDialog& shown) { Note(shown); });
  }
  void Note(QDialog& shown) {
    if (!LetProcessingFinish(shown)) {
      shownAt.insert(shown.windowTitle(), shown.geometry());
      if (shown.windowTitle() == title) SaveScreenshotImage(Desktop(*main, shown), screenshot);
    }
    shown.hide();
  }
};

QPoint Centre(const QRect& rect) { return rect.center(); }

// The one status key window shown; nullptr when there is none.
win_SideBarKey* KeyWindow() {
  for (QWidget* widget : QApplication::topLevelWidgets())
    if (auto* key = qobject_cast<win_SideBarKey*>(widget); key && key->isVisible()) return key;
  return nullptr;
}

}  // namespace

class PlacementTest : public QObject {
  Q_OBJECT

 private slots:
  void dialogs_data() {
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("placement");
    QTest::addColumn<QPoint>("mainAt");
    const QList<std::pair<const char*, QPoint>> where = {{"left screen", QPoint(40, 30)},
                                                         {"right screen", QPoint(2040, 60)}};
    const struct {
      const char* dialog;
      const char* title;
      const char* placement;
    } rows[] = {
        {"review", "Changes", "over parent"},
        {"add source", "Add Sources to Documentation Set", "over parent"},
        {"edit source", "Edit Documentation Set Source", "over parent"},
        {"clone template", "Clone Built In Template", "over parent"},
        {"duplicates", "Duplicate Items", "parent's screen"},
        {"add item", "Add Item", "main screen"},
    };
    for (const auto& row : rows)
      for (const auto& [screen, at] : where)
        QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(row.dialog, screen)))
            << row.dialog << row.title << row.placement << at;
  }
  void dialogs() {
    QFETCH(QString, dialog);
    QFETCH(QString, title);
    QFETCH(QString, placement);
    QFETCH(QPoint, mainAt);
    QCOMPARE(QGuiApplication::screens().size(), 2);
    OperationsFixture f;
    BuiltInTemplates templates;
    const QString manifest = CopyProject(f, "v1");
    const qint64 source = f.InsertSource(manifest, manifest);
    f.InsertSource(f.MakeFile("Other.xojo_project"), f.folder.filePath("Other.xojo_project"));
    f.Exec("INSERT INTO docSets (id, name) VALUES (4, 'Guide')");
    f.Exec("INSERT INTO docSetSources (docSetID, sourceID) VALUES (4, 1)");
    // Stored with a method twice, the rescan finds only the duplicate.
    if (dialog == "duplicates") AddDuplicateMethod(manifest);
    auto window = f.OpenWindow();
    QVERIFY(window);
    if (dialog == "duplicates") QVERIFY(ScanAndStore(*window, manifest, source));
    window->move(mainAt);
    window->show();
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    QScreen* mainScreen = QGuiApplication::screenAt(window->frameGeometry().center());
    QVERIFY(mainScreen);
    // Far enough from the screen's centre that a window centred there is
    // not centred over the main window.
    QVERIFY((Centre(window->frameGeometry()) - Centre(mainScreen->availableGeometry())).manhattanLength() > 100);

    Placements met;
    met.title = title;
    met.main = window.get();
    met.screenshot = QStringLiteral("placement/%1-%2")
                         .arg(QString(dialog).replace(' ', '_'), mainScreen->name());
    met.Queue(4);
    if (dialog == "review" || dialog == "duplicates") {
      window->LoadChangesFromSource(FileLocation(manifest), source);
    } else if (dialog == "add item") {
      window->ChooseAndAddItem();
    } else if (dialog == "clone template") {
      ZobrinWindows windows;
      AppWindows::CloneChoice choice;
      windows.AskCloneBuiltInTemplate({}, choice);
    } else {
      SelectAndBuild(*window, win_Main::kDocumentationSets, 4);
      auto* panel = qobject_cast<DetailsDocSetContainer*>(Shown(*window));
      QVERIFY(panel);
      if (dialog == "add source") {
        panel->b_AddSource->click();
      } else {
        panel->lb_Sources->SetListIndex(0);
        panel->b_EditSource->click();
      }
    }
    ModalRunner::EndScripting();
    QVERIFY2(met.shownAt.contains(title), qPrintable("shown instead: " + met.shownAt.keys().join(", ")));
    const QRect shown = met.shownAt.value(title);
    const QPoint expected = placement == "over parent"       ? Centre(window->frameGeometry())
                            : placement == "parent's screen" ? Centre(mainScreen->availableGeometry())
                                                             : Centre(QGuiApplication::primaryScreen()->availableGeometry());
    QVERIFY2((Centre(shown) - expected).manhattanLength() <= 4,
             qPrintable(QStringLiteral("centred at %1,%2, not %3,%4")
                            .arg(Centre(shown).x()).arg(Centre(shown).y()).arg(expected.x()).arg(expected.y())));
    if (placement == "over parent") QVERIFY(window->frameGeometry().contains(Centre(shown)));
    const QScreen* expectedScreen = placement == "main screen" ? QGuiApplication::primaryScreen() : mainScreen;
    QVERIFY(expectedScreen->availableGeometry().contains(shown));
  }

  // The status key opens centred over the main window; moved, it stays
  // where it was put when the info button is pressed again while it is open.
  void statusKeyStaysWhereItWasMoved() {
    MainWindowFixture f;
    auto window = f.Open();
    QVERIFY(window);
    window->move(2040, 60);
    window->show();
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    LeftContainer& bar = *window->cc_SideBar();
    const auto pressInfo = [&] {
      // The strip's buttons take a click that entered them first.
      QWidget* button = bar.b_InfoButton();
      const QPointF at(10, 10);
      QEnterEvent enter(at, at, button->mapToGlobal(at));
      QCoreApplication::sendEvent(button, &enter);
      QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, at.toPoint());
    };
    pressInfo();
    QPointer<win_SideBarKey> key = KeyWindow();
    QVERIFY(key);
    QVERIFY((key->frameGeometry().center() - window->frameGeometry().center()).manhattanLength() <= 4);
    SaveScreenshotImage(Desktop(*window, *key), "placement/status_key-right");
    const QPoint moved = window->frameGeometry().topLeft() + QPoint(20, 40);
    key->move(moved);
    pressInfo();
    QCOMPARE(KeyWindow(), key.data());
    QCOMPARE(key->pos(), moved);
    key->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!key);
  }
};

ZOB_REGISTER_TEST(PlacementTest)
#include "tst_Placement.moc"
