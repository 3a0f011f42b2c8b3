#include "FilterPanelTestSupport.h"
#include "StoredFilterRows.h"
#include "platform/TextCase.h"
#include "selection/SelectionStores.h"
#include "selection/zobFilter.h"
#include "support/RecordingDesktopActions.h"
#include "support/RecordingMessageBoxes.h"
#include "support/TestDatabase.h"
#include "support/TestRegistry.h"

#include <QPushButton>
#include <QtTest>

namespace {

constexpr qint64 kFilterID = 3;
const QString kEdited = QStringLiteral("pop_WPEventHandPub");

// The value a popup shows for a stored filter: its key's value, compared
// without regard to case, when it lies in 0 to 3, else 0.
qint64 ShownValue(const QList<FilterSettingRow>& stored, const QString& popupName) {
  const QString key = FilterKeys::kKeyPrefix + popupName.mid(FilterKeys::kPopupPrefix.size());
  for (const FilterSettingRow& row : stored)
    if (textEquals(row.name, key)) return row.value >= 0 && row.value <= 3 ? row.value : 0;
  return 0;
}

void Choose(FilterPopupMenu& popup, qint64 value) { popup.setCurrentIndex(int(value)); }

}  // namespace

// Stored filters shown in the panel, edited and left: what the panel shows,
// whether the filter it builds differs from the loaded one, and the rows
// that storing the built filter then leaves.
class StoredFiltersTest : public QObject {
  Q_OBJECT

 private slots:
  void leaving_data() {
    QTest::addColumn<QStringList>("stored");
    QTest::addColumn<QString>("action");
    QTest::addColumn<bool>("written");
    QTest::newRow("keys missing") << QStringList{"zobFC_Class=1", "zobFC_ClassMethPub=2", "zobFC_WCStructPriv=3"}
                                  << "none" << true;
    QTest::newRow("no keys at all") << QStringList() << "none" << true;
    QTest::newRow("a value of 7") << QStringList{"complete", "zobFC_ModMethGlob=7"} << "none" << true;
    QTest::newRow("an unknown extra key") << QStringList{"complete", "zobFC_MenuMethPub=1"} << "none" << true;
    QTest::newRow("a key differing in case") << QStringList{"complete", "ZOBFC_CLASSMETHPUB=3"} << "none" << false;
    QTest::newRow("complete, untouched") << QStringList{"complete"} << "none" << false;
    QTest::newRow("changed") << QStringList{"complete"} << "change" << true;
    QTest::newRow("changed and changed back") << QStringList{"complete"} << "change back" << false;
    QTest::newRow("changed and reverted") << QStringList{"complete"} << "revert" << false;
  }
  void leaving() {
    QFETCH(QStringList, stored);
    QFETCH(QString, action);
    QFETCH(bool, written);
    RecordingMessageBoxes boxes;
    boxes.answers = QStringList{"Yes"};
    MessageBoxes::setCurrent(&boxes);
    TestDatabase db;
    StoreFilter(db.db(), kFilterID, "Stored", SettingsOf(stored));
    const QList<FilterSettingRow> before = StoredSettings(db.db(), kFilterID);

    DetailsFilterContainer panel;
    panel.OpenOnce();
    RowSetRef row = db->SQLSelect("SELECT * FROM filters WHERE id=" + QString::number(kFilterID));
    panel.SetupFromFilterObject(std::make_shared<zobFilter>(&db.db(), row.get()));
    for (FilterPopupMenu* popup : PopupsOf(panel))
      QCOMPARE(popup->FIlterValue(), ShownValue(before, popup->Name()));

    FilterPopupMenu* edited = panel.Popup(kEdited);
    const qint64 shown = edited->FIlterValue();
    if (action != "none") Choose(*edited, (shown + 1) % 4);
    if (action == "change back") Choose(*edited, shown);
    if (action == "revert") QTest::mouseClick(panel.b_Revert(), Qt::LeftButton);

    const std::shared_ptr<zobFilter> built = panel.BuildFilterObject();
    QCOMPARE(!panel.OriginalFilterMatchesFilter(built), written);
    if (written) QVERIFY(StoreFilterSettings(&db.db(), *built));
    const QList<FilterSettingRow> after = StoredSettings(db.db(), kFilterID);
    MessageBoxes::setCurrent(nullptr);
    if (!written) {
      QCOMPARE(after, before);
      return;
    }
    // Exactly the panel's keys, each with the value its popup showed.
    QCOMPARE(after.size(), 235);
    for (const FilterSettingRow& setting : after) {
      const QString name = FilterKeys::kPopupPrefix + setting.name.mid(FilterKeys::kKeyPrefix.size());
      QVERIFY2(panel.Popup(name) != nullptr, qPrintable(setting.name));
      const qint64 expected = name == kEdited && action == "change" ? (shown + 1) % 4 : ShownValue(before, name);
      QCOMPARE(setting.value, expected);
    }
  }
};

ZOB_REGISTER_TEST(StoredFiltersTest)
#include "tst_StoredFilters.moc"
