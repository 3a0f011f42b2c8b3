/*
 * Checks a popup menu control and the two helpers that select its rows, one by tag and one by
 * text. The table-driven test builds a fresh popup of six rows per case, runs one helper and
 * compares the selected index, row count and, for an editable popup, the shown text. The other
 * tests cover adding rows, separators, range errors, and a popup that throws when an index is set.
 * A recorder of desktop actions is installed before each test and removed after it, so beeps can
 * be counted.
 */
#include "platform/RuntimeException.h"
#include "support/RecordingDesktopActions.h"
#include "support/Screenshots.h"
#include "support/TestRegistry.h"
#include "toolkit/PopupMenu.h"
#include "toolkit/kova_PopupMenu_Extensions.h"

#include <QAbstractItemView>
#include <QDir>
#include <QSignalSpy>
#include <QtTest>

using namespace kova_PopupMenu_Extensions;

namespace {

// Rows "Never", "Daily", "Weekly", "Monthly", each tagged with its text,
// then a row without a tag and a row of blanks.
void Fill(toolkit::PopupMenu& popup) {
  // Each tag equals its row's text, so a tag lookup and a text search for the same word land on
  // the same index: Never 0, Daily 1, Weekly 2, Monthly 3.
  for (const char* text : {"Never", "Daily", "Weekly", "Monthly"}) AddRowWithTag(popup, text, QString(text));
  popup.AddRow("Untagged");
  // This is row 5: its tag 7 can be looked up, while a text search for the same blanks must select
  // nothing.
  AddRowWithTag(popup, "   ", 7);
}

// A popup that refuses every index but -1, as a control may.
class RefusingPopup : public toolkit::PopupMenu {
 public:
  // The throw comes before the base class is reached, so a refused index leaves the selection as
  // it was.
  void SetSelectedIndex(int index) override {
    if (index != -1) throw OutOfBoundsException();
    toolkit::PopupMenu::SetSelectedIndex(index);
  }
};

}  // namespace

class PopupTest : public QObject {
  Q_OBJECT

  RecordingDesktopActions pActions;

 private slots:
  // Qt Test runs this before each test and each data row, so the beep count starts from zero every
  // time.
  void init() {
    pActions = RecordingDesktopActions();
    DesktopActions::setCurrent(&pActions);
  }
  void cleanup() { DesktopActions::setCurrent(nullptr); }

  // A "tag" row uses defaultIndex and a "find" row uses addIfMissing; the other column is just
  // filled in. The shownText column counts only where combo is true.
  void selections_data() {
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<int>("defaultIndex");
    QTest::addColumn<qint64>("caseSensitivity");
    QTest::addColumn<bool>("addIfMissing");
    QTest::addColumn<bool>("combo");
    QTest::addColumn<int>("selected");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QString>("shownText");
    const QVariant none;
    QTest::newRow("tag daily, default case") << "tag" << QVariant("daily") << 3 << qint64(0) << false << false << 1 << 6 << "";
    // "daily" differs from the tag "Daily" here, so nothing matches and the default index 3 is
    // selected.
    QTest::newRow("tag daily, case-sensitive") << "tag" << QVariant("daily") << 3 << qint64(1) << false << false << 3 << 6 << "";
    // 5 acts like 0, not like 1: case is ignored and row 1 is found.
    QTest::newRow("tag daily, other value is insensitive") << "tag" << QVariant("daily") << 3 << qint64(5) << false << false << 1 << 6 << "";
    QTest::newRow("no tag finds the untagged row") << "tag" << none << 0 << qint64(0) << false << false << 4 << 6 << "";
    QTest::newRow("double against an integer tag") << "tag" << QVariant(7.0) << 0 << qint64(0) << false << false << 5 << 6 << "";
    QTest::newRow("integer against a number tag") << "tag" << QVariant(7) << -1 << qint64(0) << false << false << 5 << 6 << "";
    QTest::newRow("missing tag, default -1") << "tag" << QVariant("Hourly") << -1 << qint64(0) << false << false << -1 << 6 << "";
    // 6 is the row count, one past the last index 5, so it must give no selection instead of an
    // out-of-bounds error.
    QTest::newRow("missing tag, default = count") << "tag" << QVariant("Hourly") << 6 << qint64(0) << false << false << -1 << 6 << "";
    QTest::newRow("missing tag, default 2") << "tag" << QVariant("Hourly") << 2 << qint64(0) << false << false << 2 << 6 << "";
    QTest::newRow("combo keeps its text") << "tag" << QVariant("WEEKLY") << 0 << qint64(0) << false << true << 2 << 6 << "Weekly";
    QTest::newRow("find, any case") << "find" << QVariant("monthly") << 0 << qint64(0) << false << false << 3 << 6 << "";
    QTest::newRow("find, case-sensitive misses") << "find" << QVariant("monthly") << 0 << qint64(1) << false << false << -1 << 6 << "";
    // Adding is allowed here, yet the count stays at 6: blank text neither selects row 5 nor adds
    // a row.
    QTest::newRow("find blanks selects none") << "find" << QVariant("   ") << 0 << qint64(0) << true << false << -1 << 6 << "";
    QTest::newRow("find, leading blank misses") << "find" << QVariant(" Daily") << 0 << qint64(0) << false << false << -1 << 6 << "";
    QTest::newRow("find, combo shows text") << "find" << QVariant("Hourly") << 0 << qint64(0) << false << true << -1 << 6 << "Hourly";
    QTest::newRow("find, add if missing") << "find" << QVariant("Hourly") << 0 << qint64(0) << true << false << 6 << 7 << "";
  }
  void selections() {
    QFETCH(QString, operation);
    QFETCH(QVariant, value);
    QFETCH(int, defaultIndex);
    QFETCH(qint64, caseSensitivity);
    QFETCH(bool, addIfMissing);
    QFETCH(bool, combo);
    QFETCH(int, selected);
    QFETCH(int, rows);
    QFETCH(QString, shownText);
    toolkit::PopupMenu popup;
    popup.setEditable(combo);
    Fill(popup);
    // A plain QComboBox makes the first row added to an empty box current, so this control has to
    // keep -1 itself.
    QCOMPARE(popup.SelectedIndex(), -1);  // adding rows selects nothing
    if (operation == "tag")
      ChangeSelectionMatchingRowTag(popup, value, defaultIndex, caseSensitivity);
    else
      FindAndSet(popup, value.toString(), caseSensitivity, addIfMissing);
    QCOMPARE(popup.SelectedIndex(), selected);
    QCOMPARE(popup.RowCount(), rows);
    if (combo) QCOMPARE(popup.Text(), shownText);
    QCOMPARE(pActions.beeps, 0);
  }

  void addToEmptyAndFirstOfTwo() {
    toolkit::PopupMenu popup;
    FindAndSet(popup, "Daily", true);
    QCOMPARE(popup.RowCount(), 1);
    QCOMPARE(popup.SelectedIndex(), 0);
    popup.AddRow("daily");
    // Rows "Daily" and "daily" both match when case is ignored; the lower index is expected.
    FindAndSet(popup, "DAILY", false);
    QCOMPARE(popup.SelectedIndex(), 0);
  }

  void separatorsAndChanges() {
    toolkit::PopupMenu popup;
    QSignalSpy changes(&popup, &QComboBox::currentIndexChanged);
    popup.AddRow("One", 1);
    // A separator takes an index of its own, so "Two" becomes row 2.
    popup.AddSeparator();
    popup.AddRow("Two", 2);
    QCOMPARE(changes.count(), 0);
    QCOMPARE(popup.RowText(1), QString("-"));
    QVERIFY(!popup.RowTag(1).isValid());
    popup.SetSelectedIndex(2);
    QCOMPARE(popup.SelectedRowTag(), QVariant(2));
    popup.SetSelectedIndex(-1);
    // Two changes: from -1 to 2, then from 2 back to -1. Adding the rows gave none.
    QCOMPARE(changes.count(), 2);
    QVERIFY(!popup.SelectedRowTag().isValid());
    // With three rows the accepted range is -1 to 2; 3 and -2 lie just outside it.
    QVERIFY_THROWS_EXCEPTION(OutOfBoundsException, popup.SetSelectedIndex(3));
    QVERIFY_THROWS_EXCEPTION(OutOfBoundsException, popup.SetSelectedIndex(-2));
  }

  void refusedIndexBeepsOrSelectsNone() {
    RefusingPopup popup;
    popup.setEditable(true);
    popup.AddRow("Daily", QString("Daily"));
    // No tag matches and the popup refuses the default 0, which ends quietly at -1. The text
    // search below does find row 0, and there the refusal is answered with a beep.
    ChangeSelectionMatchingRowTag(popup, QString("Hourly"), 0);
    QCOMPARE(popup.SelectedIndex(), -1);
    QCOMPARE(pActions.beeps, 0);
    FindAndSet(popup, "Daily", false);
    QCOMPARE(pActions.beeps, 1);
    QCOMPARE(popup.SelectedIndex(), -1);
    QCOMPARE(popup.Text(), QString());  // the error ended the work first
  }

  void screenshot() {
    toolkit::PopupMenu popup;
    popup.AddRow("Never");
    popup.AddSeparator();
    popup.AddRow("Daily");
    popup.AddRow("Weekly");
    popup.AddSeparator();
    popup.AddRow("Monthly");
    popup.SetSelectedIndex(2);
    popup.resize(200, popup.sizeHint().height());
    popup.show();
    popup.showPopup();
    // The open list lives in a top-level window of its own, so that window is pictured and not the
    // popup.
    QWidget* list = popup.view()->window();
    SaveScreenshot(*list, "popup_with_separators");
    popup.hidePopup();
  }
};

ZOB_REGISTER_TEST(PopupTest)
#include "tst_Popup.moc"
