#include "FilterPanelTestSupport.h"
#include "app/App.h"
#include "app/MenuBar1.h"
#include "mainwindow/DetailsDummyContainer.h"
#include "mainwindow/RightContainer.h"
#include "mainwindow/win_Main.h"
#include "mainwindow/zobSideBarListBox.h"
#include "platform/sqlite/SQLiteDatabase.h"
#include "selection/zobFilter.h"
#include "support/RecordingDesktopActions.h"
#include "support/RecordingMessageBoxes.h"
#include "support/Screenshots.h"
#include "support/TestDatabase.h"
#include "support/TestRegistry.h"
#include "toolkit/ModalRunner.h"
#include "toolkit/WindowRegistry.h"

#include <QPointer>
#include <QPushButton>
#include <QtTest>

namespace {

// A panel that counts its saves.
class CountingPanel : public DetailsFilterContainer {
 public:
  inline static int saves = 0;
  void SaveToDB() override {
    ++saves;
    DetailsFilterContainer::SaveToDB();
  }
};

// A main window whose filter set-up builds the real panel as the main
// window's set-up does: the stored filter read by id, the panel embedded at
// its own size, then filled.
class FilterMainWindow : public win_Main {
 public:
  QPointer<DetailsFilterContainer> shown;

  void SetupDetailsFilterContainer(DetailsDummyContainer* host, qint64 filterID) override {
    RowSetRef row = GetDB()->SQLSelect("SELECT * FROM filters WHERE id=" + QString::number(filterID));
    QVERIFY(row && row->RowCount() == 1);
    auto filter = std::make_shared<zobFilter>(GetDB(), row.get());
    auto* panel = new CountingPanel;
    host->ReplaceContents(panel, false, false);
    panel->SetupFromFilterObject(filter);
    shown = panel;
  }
};

class WindowApp : public App {
 public:
  WindowApp() { pSaveExtension = QStringLiteral(".zobrin"); }
};

void RunEventLoop() {
  QCoreApplication::processEvents();
  QCoreApplication::processEvents();
}

}  // namespace

// The panel inside a real main window on a temporary database.
class InMainWindowTest : public QObject {
  Q_OBJECT

  RecordingMessageBoxes pBoxes;
  RecordingDesktopActions pDesktop;

 private slots:
  void init() {
    pBoxes = RecordingMessageBoxes();
    pDesktop = RecordingDesktopActions();
    MessageBoxes::setCurrent(&pBoxes);
    DesktopActions::setCurrent(&pDesktop);
    CountingPanel::saves = 0;
  }
  void cleanup() {
    MessageBoxes::setCurrent(nullptr);
    DesktopActions::setCurrent(nullptr);
  }

  // Selecting a filter shows it, hidden pages included; selecting another
  // saves the first panel once, inside the main window and so without a
  // beep, and shows the other under its own name; Rename asks the window,
  // whose dialog cancelled changes nothing; closing the window saves the
  // panel shown.
  void selectEditLeave() {
    WindowRegistry registry;
    MenuBar1 bar;
    kova_MenuBar::SetApplication(&bar);
    WindowApp app;
    TestDatabase database;
    QVERIFY(database->SQLExecute("INSERT INTO filters (id, name) VALUES (1, 'One'), (2, 'Two')"));
    QVERIFY(database->SQLExecute("INSERT INTO filterSettings (filterID, name, value) VALUES (1, 'zobFC_WCMethPriv', 2),"
                                 " (2, 'zobFC_Class', 3)"));
    {
      FilterMainWindow window;
      window.setAttribute(Qt::WA_DeleteOnClose, false);
      QVERIFY(window.LoadFromFile(database.file()));
      window.SideBarList()->SelectFilterByDBID(1);
      RunEventLoop();
      QPointer<DetailsFilterContainer> first = window.shown;
      QVERIFY(first);
      QCOMPARE(first->window(), &window);
      QCOMPARE(first->size(), QSize(673, 685));
      QCOMPARE(first->Popup("pop_WCMethPriv")->Text(), QString("Undocumented"));
      QCOMPARE(first->Popup("pop_Class")->Text(), QString("All"));
      QCOMPARE(first->TabPanel1()->currentIndex(), 0);
      QVERIFY(SaveScreenshot(window, QStringLiteral("filterpanel_in_main_window")));

      bool asked = false;
      ModalRunner::AddScript([&](QDialog& shown) {
        asked = shown.windowTitle() == QStringLiteral("Rename Filter");
        shown.hide();
      });
      QTest::mouseClick(first->b_Rename(), Qt::LeftButton);
      ModalRunner::EndScripting();
      QVERIFY(asked);
      QVERIFY(pBoxes.boxes.isEmpty());

      window.SideBarList()->SelectFilterByDBID(2);
      RunEventLoop();
      QCOMPARE(CountingPanel::saves, 1);
      QCOMPARE(pDesktop.beeps, 0);
      QVERIFY(window.shown && window.shown != first);
      QCOMPARE(window.shown->Name(), QString("Two"));
      QCOMPARE(window.shown->Popup("pop_Class")->Text(), QString("None"));

      window.close();
      QCOMPARE(CountingPanel::saves, 2);
      QCOMPARE(pDesktop.beeps, 0);
    }
    kova_MenuBar::SetApplication(nullptr);
  }
};

ZOB_REGISTER_TEST(InMainWindowTest)
#include "tst_InMainWindow.moc"
