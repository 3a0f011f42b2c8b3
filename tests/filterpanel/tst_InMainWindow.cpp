#include "FilterWindowFixture.h"
#include "StoredFilterRows.h"
#include "dialogs/win_RenameItem.h"
#include "platform/sqlite/SQLiteDatabase.h"
#include "selection/zobFilter.h"
#include "support/Screenshots.h"
#include "support/TestRegistry.h"
#include "toolkit/ModalRunner.h"

#include <QDialog>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QtTest>

namespace {

// The value of the stored setting; -1 when the filter lacks it.
qint64 StoredValue(SQLiteDatabase& db, qint64 filterID, const QString& key) {
  for (const FilterSettingRow& row : StoredSettings(db, filterID))
    if (row.name == key) return row.value;
  return -1;
}

}  // namespace

// The panel inside a real main window on a temporary database, built by the
// installed panel factory and saved by the window.
class InMainWindowTest : public QObject {
  Q_OBJECT

 private slots:
  // Selecting a filter shows it, hidden pages included; Rename asks the
  // window, whose dialog cancelled changes nothing; selecting another
  // filter saves the first panel once, inside the main window and so
  // without a beep, and shows the other under its own name; closing the
  // window saves the panel shown before the database closes.
  void selectEditLeave() {
    FilterWindowFixture f;
    QVERIFY(f.database->SQLExecute("INSERT INTO filters (id, name) VALUES (1, 'One'), (2, 'Two')"));
    QVERIFY(f.database->SQLExecute("INSERT INTO filterSettings (filterID, name, value) VALUES (1, 'zobFC_WCMethPriv', 2),"
                                   " (2, 'zobFC_Class', 3)"));
    std::unique_ptr<win_Main> window = f.Open();
    QVERIFY(window);
    QPointer<DetailsFilterContainer> first = SelectFilter(*window, 1);
    QVERIFY(first);
    QCOMPARE(first->window(), window.get());
    QCOMPARE(first->size(), QSize(673, 685));
    QCOMPARE(first->Popup("pop_WCMethPriv")->Text(), QString("Undocumented"));
    QCOMPARE(first->Popup("pop_Class")->Text(), QString("All"));
    QCOMPARE(first->TabPanel1()->currentIndex(), 0);

    bool asked = false;
    ModalRunner::AddScript([&](QDialog& shown) {
      asked = shown.windowTitle() == QStringLiteral("Rename Filter");
      shown.hide();
    });
    QTest::mouseClick(first->b_Rename(), Qt::LeftButton);
    ModalRunner::EndScripting();
    QVERIFY(asked);
    QVERIFY(f.boxes.boxes.isEmpty());
    QCOMPARE(CountingFilterPanel::saves, 0);

    DetailsFilterContainer* second = SelectFilter(*window, 2);
    QCOMPARE(CountingFilterPanel::saves, 1);
    QCOMPARE(f.desktop.beeps, 0);
    QVERIFY(!first);
    QVERIFY(second);
    QCOMPARE(second->Name(), QString("Two"));
    QCOMPARE(second->Popup("pop_Class")->Text(), QString("None"));

    window->close();
    QCOMPARE(CountingFilterPanel::saves, 2);
    QCOMPARE(f.desktop.beeps, 0);
    QVERIFY(f.boxes.shown.isEmpty());
    // Both filters lacked keys, so leaving each stored all of them.
    QCOMPARE(StoredSettings(f.database.db(), 1).size(), 235);
    QCOMPARE(StoredValue(f.database.db(), 1, "zobFC_WCMethPriv"), qint64(2));
    QCOMPARE(StoredSettings(f.database.db(), 2).size(), 235);
    QCOMPARE(StoredValue(f.database.db(), 2, "zobFC_Class"), qint64(3));
  }

  // Renaming from the panel: the old panel, with its edit, is saved once
  // when the window selects the renamed filter again, and the new panel
  // shows the edit under the new name, which only the rename stored.
  void rename() {
    FilterWindowFixture f;
    StoreFilter(f.database.db(), 1, "One", SettingsOf({"complete"}));
    std::unique_ptr<win_Main> window = f.Open();
    QVERIFY(window);
    QPointer<DetailsFilterContainer> old = SelectFilter(*window, 1);
    QVERIFY(old);
    const int edit = (old->Popup("pop_ModPropGlob")->currentIndex() + 1) % 4;
    ChooseRow(*old, *old->Popup("pop_ModPropGlob"), edit);

    QString title;
    ModalRunner::AddScript([&](QDialog& shown) {
      title = shown.windowTitle();
      auto& dialog = static_cast<win_RenameItem&>(shown);
      dialog.tf_NewName->setText(QStringLiteral("Renamed"));
      dialog.b_Save->click();
    });
    QTest::mouseClick(old->b_Rename(), Qt::LeftButton);
    ModalRunner::EndScripting();
    SettleWindow();
    QCOMPARE(title, QString("Rename Filter"));
    QVERIFY(!old);
    QCOMPARE(CountingFilterPanel::saves, 1);

    DetailsFilterContainer* renamed = ShownFilterPanel(*window);
    QVERIFY(renamed);
    QCOMPARE(renamed->DBID(), qint64(1));
    QCOMPARE(renamed->Name(), QString("Renamed"));
    QCOMPARE(renamed->BuildFilterObject()->GetName(), QString("Renamed"));
    QCOMPARE(renamed->Popup("pop_ModPropGlob")->currentIndex(), edit);
    QVERIFY(renamed->OriginalFilterMatchesFilter(renamed->BuildFilterObject()));
    QCOMPARE(window->SideBarList()->GetSelectedItem()->Name(), QString("Renamed"));
    QCOMPARE(f.database->SQLSelect("SELECT name FROM filters WHERE id=1")->TextColumn("name"), QString("Renamed"));
    QCOMPARE(StoredValue(f.database.db(), 1, "zobFC_ModPropGlob"), qint64(edit));
    QCOMPARE(StoredSettings(f.database.db(), 1).size(), 235);
    QVERIFY(f.boxes.shown.isEmpty());
    QCOMPARE(f.desktop.beeps, 0);
  }

  // A settings insert that fails rolls the delete back: the stored rows
  // stay, the window says so, and the panel keeps its edit, which a later
  // save stores.
  void failedInsert() {
    FilterWindowFixture f;
    StoreFilter(f.database.db(), 1, "One", SettingsOf({"complete"}));
    StoreFilter(f.database.db(), 2, "Two", SettingsOf({"complete"}));
    const QList<FilterSettingRow> before = StoredSettings(f.database.db(), 1);
    std::unique_ptr<win_Main> window = f.Open();
    QVERIFY(window);
    DetailsFilterContainer* panel = SelectFilter(*window, 1);
    QVERIFY(panel);
    const int edit = (panel->Popup("pop_CCEventDefPub")->currentIndex() + 1) % 4;
    ChooseRow(*panel, *panel->Popup("pop_CCEventDefPub"), edit);

    SQLiteDatabase& db = *window->GetDB();
    QVERIFY(db.SQLExecute("CREATE TRIGGER refuseSettings BEFORE INSERT ON filterSettings "
                          "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    panel->SaveToDB();
    QCOMPARE(f.boxes.shown, QStringList{"There was a problem saving the changes (code=fsi)."});
    QCOMPARE(StoredSettings(f.database.db(), 1), before);
    QCOMPARE(panel->Popup("pop_CCEventDefPub")->currentIndex(), edit);
    QVERIFY(!panel->OriginalFilterMatchesFilter(panel->BuildFilterObject()));

    QVERIFY(db.SQLExecute("DROP TRIGGER refuseSettings"));
    QVERIFY(SelectFilter(*window, 2));
    QCOMPARE(f.boxes.shown.size(), 1);
    QCOMPARE(StoredValue(f.database.db(), 1, "zobFC_CCEventDefPub"), qint64(edit));
    QCOMPARE(StoredSettings(f.database.db(), 1).size(), 235);
  }

  // Each page as a user sees it in the window.
  void pages() {
    FilterWindowFixture f;
    StoreFilter(f.database.db(), 1, "Mixed", SettingsOf({"complete"}));
    std::unique_ptr<win_Main> window = f.Open();
    QVERIFY(window);
    DetailsFilterContainer* panel = SelectFilter(*window, 1);
    QVERIFY(panel);
    for (int page = 1; page <= panel->TabPanel1()->count(); ++page) {
      ClickPage(*panel, page);
      QCOMPARE(panel->TabPanel1()->currentIndex(), page - 1);
      QVERIFY(SaveScreenshot(*window, QStringLiteral("filterpanel_window_page%1").arg(page)));
    }
  }
};

ZOB_REGISTER_TEST(InMainWindowTest)
#include "tst_InMainWindow.moc"
