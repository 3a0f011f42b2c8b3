/*
 * Runs a stored filter through a real main window and checks what comes back to the database. A
 * case stores two filters, selects the first, compares its popups with the stored values,
 * optionally edits or reverts, and selects the second, which makes the window save the first. The
 * rows are read before the window opens and again after leaving, so the test can tell an untouched
 * filter from a rewritten one. ShownValue and KeyOfPopup supply the expected values independently
 * of the panel.
 */
#include "FilterWindowFixture.h"
#include "StoredFilterRows.h"
#include "platform/TextCase.h"
#include "selection/zobFilter.h"
#include "support/TestRegistry.h"

#include <QPushButton>
#include <QtTest>
#include <algorithm>

namespace {

// The query for the filter's name in leaving() spells this id out as 3, so the two have to change
// together.
constexpr qint64 kFilterID = 3;
constexpr qint64 kOtherFilterID = 4;
const QString kEdited = QStringLiteral("pop_WPEventHandPub");

// The value a stored key gives its popup: the value of the key, found
// without regard to case, when it lies in 0 to 3, else 0.
qint64 ShownValue(const QList<FilterSettingRow>& stored, const QString& key) {
  // The first matching row decides. A stored 3 under ZOBFC_CLASSMETHPUB counts for the key in its
  // usual spelling, a stored 7 gives 0, and so does a key with no row.
  for (const FilterSettingRow& row : stored)
    if (textEquals(row.name, key)) return row.value >= 0 && row.value <= 3 ? row.value : 0;
  return 0;
}

QString KeyOfPopup(const QString& popupName) {
  return FilterKeys::kKeyPrefix + popupName.mid(FilterKeys::kPopupPrefix.size());
}

// The rows without their ids, in name order.
QList<FilterSettingRow> ByName(QList<FilterSettingRow> rows) {
  // The expected rows are built with id 0, so the ids read from the database are cleared before
  // comparing. The list is a copy; the caller's rows keep theirs.
  for (FilterSettingRow& row : rows) row.id = 0;
  std::sort(rows.begin(), rows.end(), [](const FilterSettingRow& a, const FilterSettingRow& b) { return a.name < b.name; });
  return rows;
}

}  // namespace

// Stored filters shown in the panel of a real main window, edited there,
// and left by selecting another filter: what the panel shows, and the rows
// the window's save then leaves.
class StoredFiltersTest : public QObject {
  Q_OBJECT

 private slots:
  void leaving_data() {
    QTest::addColumn<QStringList>("stored");
    QTest::addColumn<QString>("action");
    QTest::addColumn<bool>("written");
    // A filter left alone is still rewritten when its keys are incomplete, unknown or out of
    // range; a key that differs only in case is no reason to write.
    QTest::newRow("keys missing") << QStringList{"zobFC_Class=1", "zobFC_ClassMethPub=2", "zobFC_WCStructPriv=3"}
                                  << "none" << true;
    QTest::newRow("no keys at all") << QStringList() << "none" << true;
    QTest::newRow("a value of 7") << QStringList{"complete", "zobFC_ModMethGlob=7"} << "none" << true;
    QTest::newRow("an unknown extra key") << QStringList{"complete", "zobFC_MenuMethPub=1"} << "none" << true;
    QTest::newRow("a key differing in case") << QStringList{"complete", "ZOBFC_CLASSMETHPUB=3"} << "none" << false;
    QTest::newRow("complete, untouched") << QStringList{"complete"} << "none" << false;
    QTest::newRow("changed") << QStringList{"complete"} << "change" << true;
    QTest::newRow("changed and changed back") << QStringList{"complete"} << "change back" << false;
    QTest::newRow("changed, propagated and reverted") << QStringList{"complete"} << "revert" << false;
  }
  void leaving() {
    QFETCH(QStringList, stored);
    QFETCH(QString, action);
    QFETCH(bool, written);
    FilterWindowFixture f;
    StoreFilter(f.database.db(), kFilterID, "Stored", SettingsOf(stored));
    StoreFilter(f.database.db(), kOtherFilterID, "Other", SettingsOf({"complete"}));
    const QList<FilterSettingRow> before = StoredSettings(f.database.db(), kFilterID);
    const QList<FilterSettingRow> other = StoredSettings(f.database.db(), kOtherFilterID);

    std::unique_ptr<win_Main> window = f.Open();
    QVERIFY(window);
    DetailsFilterContainer* panel = SelectFilter(*window, kFilterID);
    QVERIFY(panel);
    for (FilterPopupMenu* popup : PopupsOf(*panel))
      QCOMPARE(popup->FIlterValue(), ShownValue(before, KeyOfPopup(popup->Name())));

    FilterPopupMenu* edited = panel->Popup(kEdited);
    const int shown = edited->currentIndex();
    // Steps to the next of the four rows and wraps from 3 to 0, so an edit really changes the
    // value. Without an action it equals the shown row, which lets the expected rows below use it
    // in either case.
    const int changedTo = action == "none" ? shown : (shown + 1) % 4;
    if (action != "none") QCOMPARE(ChooseRow(*panel, *edited, changedTo), changedTo);
    if (action == "change back") QCOMPARE(ChooseRow(*panel, *edited, shown), shown);
    if (action == "revert") {
      ChooseRow(*panel, *panel->Popup("pop_Win"), zobFilter::kNone);
      QTest::mouseClick(panel->b_PropagateWindow(), Qt::LeftButton);
      QCOMPARE(panel->Popup("pop_WinMethPub")->Text(), QString("None"));
      // The answer must be in place before the click, because the question is asked while the
      // click is being handled.
      f.boxes.answers = QStringList{"Yes"};
      QTest::mouseClick(panel->b_Revert(), Qt::LeftButton);
      QCOMPARE(f.boxes.boxes.size(), 1);
    }

    QVERIFY(SelectFilter(*window, kOtherFilterID));
    // One save is expected even where nothing is to be written, so it is the save itself that has
    // to leave the rows alone.
    QCOMPARE(CountingFilterPanel::saves, 1);
    QVERIFY(f.boxes.shown.isEmpty());
    QCOMPARE(f.desktop.beeps, 0);
    QCOMPARE(StoredSettings(f.database.db(), kOtherFilterID), other);
    QCOMPARE(f.database->SQLSelect("SELECT name FROM filters WHERE id=3")->TextColumn("name"), QString("Stored"));
    const QList<FilterSettingRow> after = StoredSettings(f.database.db(), kFilterID);
    if (!written) {
      // Compared without ByName, so the ids, the order and the spelling of the keys must be
      // unchanged too.
      QCOMPARE(after, before);
      return;
    }
    // Exactly the panel's keys as it spells them, each with the value its
    // popup showed.
    QList<FilterSettingRow> expected;
    for (const QString& key : FilterKeys::CompleteFilterKeys())
      expected.append({0, key, key == KeyOfPopup(kEdited) ? changedTo : ShownValue(before, key)});
    QCOMPARE(ByName(after), ByName(expected));
  }
};

ZOB_REGISTER_TEST(StoredFiltersTest)
#include "tst_StoredFilters.moc"
