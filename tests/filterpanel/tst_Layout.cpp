/*
 * Pins down the filter panel's fixed design: its control list and names, which popups sit on which
 * page, the places, fonts and captions, and a size that does not follow its holder. Cases about
 * names and counts build a bare panel, while those that measure places or text widths go through
 * ShownPanel, because geometry is settled only once the panel shows. Names tie the pieces
 * together: a popup is "pop_" plus a page prefix and a member, and what follows "pop_" also forms
 * its filter key. Pages count from 1 in the helpers and from 0 in the tab widget.
 */
#include "FilterPanelTestSupport.h"
#include "mainwindow/DetailsDummyContainer.h"
#include "platform/TextCase.h"
#include "selection/FilterKeys.h"
#include "support/Screenshots.h"
#include "support/TestRegistry.h"

#include <QPushButton>
#include <QSet>
#include <QTabBar>
#include <QtTest>
#include <memory>

namespace {

// A panel opened and shown as the holder shows it, with its pages laid out.
std::unique_ptr<DetailsFilterContainer> ShownPanel() {
  // No parent is passed, so the unique_ptr alone owns the panel and the caller must keep it for as
  // long as it uses controls taken from it.
  auto panel = std::make_unique<DetailsFilterContainer>();
  panel->OpenOnce();
  panel->show();
  return panel;
}

}  // namespace

// Qt Test runs the private slots as cases and calls a slot named X_data first, to fill the rows
// that X then goes through one by one. The class keeps no fields; each case builds its own panel.
class LayoutTest : public QObject {
  Q_OBJECT

 private slots:
  // 364 controls in one list, top controls first, names unique in any
  // case; the popups of hidden pages open too, each showing "All", and
  // their keys are the complete filter's.
  void controlList() {
    DetailsFilterContainer panel;
    panel.OpenOnce();
    QCOMPARE(panel.ControlCount(), 364);
    QCOMPARE(panel.ControlAt(0)->objectName(), QString("b_Rename"));
    QCOMPARE(panel.ControlAt(1)->objectName(), QString("b_Revert"));
    QCOMPARE(panel.ControlAt(2)->objectName(), QString("TabPanel1"));
    // The kinds counted below and the popups add up to the whole list: 118 labels + 10 buttons + 1
    // tab widget + 235 popups = 364. Adding a control to the panel therefore means changing the
    // total and the count of its kind together.
    int labels = 0, buttons = 0, tabs = 0;
    QSet<QString> names;
    for (int index = 0; index < panel.ControlCount(); ++index) {
      QWidget* control = panel.ControlAt(index);
      labels += qobject_cast<QLabel*>(control) != nullptr;
      buttons += qobject_cast<QPushButton*>(control) != nullptr;
      tabs += qobject_cast<QTabWidget*>(control) != nullptr;
      // Two names that differ only in case would fold to one key, and the set would then end up
      // smaller than 364.
      names.insert(textKey(control->objectName()));
      // Looking a control up by its upper-cased name must lead back to the very same widget, which
      // checks the lookup by name against the list by index.
      QCOMPARE(panel.Control(control->objectName().toUpper()), control);
    }
    QCOMPARE(names.size(), 364);
    QCOMPARE(labels, 118);
    QCOMPARE(buttons, 10);
    QCOMPARE(tabs, 1);

    const QList<FilterPopupMenu*> popups = PopupsOf(panel);
    QCOMPARE(popups.size(), 235);
    QSet<QString> keys;
    for (FilterPopupMenu* popup : popups) {
      QCOMPARE(popup->RowCount(), 4);
      QCOMPARE(popup->Text(), QString("All"));
      QVERIFY(popup->Name().startsWith("pop_"));
      // Dropping the four characters of "pop_" leaves the part shared with the key, so
      // pop_ClassMethPub becomes the key prefix followed by ClassMethPub.
      keys.insert(FilterKeys::kKeyPrefix + popup->Name().mid(4));
    }
    // Comparing as sets leaves the order of the popups free but fails on a popup without a key as
    // well as on a key without a popup.
    const QStringList complete = FilterKeys::CompleteFilterKeys();
    QCOMPARE(keys, QSet<QString>(complete.begin(), complete.end()));
    QCOMPARE(panel.Popup("pop_ClassMethPub"), panel.Control("pop_classmethpub"));
    // b_Rename exists, as checked above, but it is a button, so the popup lookup has to answer
    // null for it.
    QVERIFY(panel.Popup("b_Rename") == nullptr);
  }

  // Each page's prefix, in any case, picks exactly the popups of its page.
  void pagePrefixes_data() {
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<int>("count");
    // The counts add up to the popups of the whole panel: 37 + 3 + 25 + 5 × 34 = 235. A popup
    // added to a page changes its row here and the total in controlList.
    QTest::newRow("Classes") << 1 << "pop_Class" << 37;
    QTest::newRow("Interfaces") << 2 << "pop_Int" << 3;
    QTest::newRow("Modules") << 3 << "pop_Mod" << 25;
    QTest::newRow("Windows") << 4 << "pop_Win" << 34;
    QTest::newRow("Containers") << 5 << "pop_CC" << 34;
    QTest::newRow("Web Pages") << 6 << "pop_WP" << 34;
    QTest::newRow("Web Dialogs") << 7 << "pop_WD" << 34;
    QTest::newRow("Web Containers") << 8 << "pop_WC" << 34;
  }
  void pagePrefixes() {
    QFETCH(int, page);
    QFETCH(QString, prefix);
    DetailsFilterContainer panel;
    int matched = 0, onPage = 0;
    for (FilterPopupMenu* popup : PopupsOf(panel)) {
      // The prefix is upper-cased while the popup names are mixed case, so a match succeeds only
      // if the comparison disregards case.
      const bool matches = textStartsWith(popup->Name(), prefix.toUpper());
      matched += matches;
      onPage += PageOf(panel, *popup) == page;
      // Checked popup by popup, because the two totals could agree even if a popup of one page
      // carried the prefix of another.
      QCOMPARE(matches, PageOf(panel, *popup) == page);
    }
    QTEST(matched, "count");
    QTEST(onPage, "count");
  }

  // Places in panel coordinates once the panel shows.
  void places_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("place");
    // Places are x, y, width and height. Revert All ends at 569 + 95 = 664, the same right edge as
    // the tab panel's 9 + 655.
    QTest::newRow("Rename") << "b_Rename" << QRect(9, 14, 80, 20);
    QTest::newRow("Revert All") << "b_Revert" << QRect(569, 14, 95, 20);
    QTest::newRow("tab panel") << "TabPanel1" << QRect(9, 46, 655, 627);
    QTest::newRow("Classes master") << "pop_Class" << QRect(223, 105, 131, 20);
    QTest::newRow("Classes Propagate") << "b_PropagateClass" << QRect(379, 105, 93, 20);
    // The case leaves the first tab current, so this popup is measured on a page that is not in
    // front; it shares its place with the Classes master.
    QTest::newRow("Web Containers master") << "pop_WC" << QRect(223, 105, 131, 20);
    QTest::newRow("Classes methods public") << "pop_ClassMethPub" << QRect(223, 441, 131, 20);
    QTest::newRow("Classes methods protected") << "pop_ClassMethProt" << QRect(373, 441, 131, 20);
    QTest::newRow("Classes methods private") << "pop_ClassMethPriv" << QRect(524, 441, 131, 20);
    // Columns are not spaced alike on the pages: Classes methods stand at 223, 373 and 524,
    // Windows methods at 223, 372 and 521. Even within Windows the private column is at 521 here
    // and 522 for computed properties, so these numbers cannot be derived from one common grid.
    QTest::newRow("Windows methods public") << "pop_WinMethPub" << QRect(223, 409, 131, 20);
    QTest::newRow("Windows methods protected") << "pop_WinMethProt" << QRect(372, 409, 131, 20);
    QTest::newRow("Windows methods private") << "pop_WinMethPriv" << QRect(521, 409, 131, 20);
    QTest::newRow("Windows computed properties") << "pop_WinComPropPriv" << QRect(522, 182, 131, 20);
    QTest::newRow("Windows menu handlers") << "pop_WinMenHandPub" << QRect(223, 377, 131, 20);
    QTest::newRow("Interfaces external methods") << "pop_IntExtMethPub" << QRect(223, 182, 131, 20);
    QTest::newRow("Interfaces methods") << "pop_IntMethPub" << QRect(223, 216, 131, 20);
    QTest::newRow("Modules external private") << "pop_ModExtMethPriv" << QRect(522, 314, 131, 20);
    QTest::newRow("Modules external global") << "pop_ModExtMethGlob" << QRect(224, 312, 131, 20);
    QTest::newRow("Modules properties protected") << "pop_ModPropProt" << QRect(372, 379, 131, 20);
    QTest::newRow("Classes shared computed") << "pop_ClassShComPropProt" << QRect(373, 506, 131, 20);
  }
  void places() {
    QFETCH(QString, name);
    const auto panel = ShownPanel();
    QWidget* control = panel->Control(name);
    // QVERIFY leaves the slot on failure, so a misspelt name in a row is reported before the
    // control is dereferenced.
    QVERIFY(control != nullptr);
    QTEST(PanelPlace(*panel, *control), "place");
  }

  // Labels: the kind labels bold, the row labels and headers where the
  // design puts them, none on Interfaces, "Global:" on Modules.
  void labels() {
    const auto panel = ShownPanel();
    const QList<QLabel*> classMethods = LabelsOnPage(*panel, 1, "Methods:");
    // Exactly one such label is required, which also makes the index 0 used below valid.
    QCOMPARE(classMethods.size(), 1);
    QCOMPARE(PanelPlace(*panel, *classMethods[0]), QRect(18, 441, 100, 20));
    QCOMPARE(PanelPlace(*panel, *LabelsOnPage(*panel, 4, "Methods:").value(0)), QRect(18, 409, 100, 20));
    QCOMPARE(PanelPlace(*panel, *LabelsOnPage(*panel, 5, "Container Controls:").value(0)), QRect(18, 106, 144, 20));
    QVERIFY(LabelsOnPage(*panel, 5, "Container Controls:")[0]->font().bold());
    QVERIFY(!classMethods[0]->font().bold());
    // Headers start 3 pixels right of their popup column: 226 over 223 on Classes, 525 over 522 on
    // Windows and 227 over 224 on Modules.
    QCOMPARE(PanelPlace(*panel, *LabelsOnPage(*panel, 1, "Public:").value(0)), QRect(226, 148, 53, 20));
    QCOMPARE(PanelPlace(*panel, *LabelsOnPage(*panel, 4, "Private:").value(0)), QRect(525, 147, 80, 20));
    QCOMPARE(PanelPlace(*panel, *LabelsOnPage(*panel, 3, "Global:").value(0)), QRect(227, 148, 53, 20));
    QVERIFY(LabelsOnPage(*panel, 3, "Public:").isEmpty());
    for (const char* header : {"Public:", "Protected:", "Private:", "Global:"})
      QVERIFY(LabelsOnPage(*panel, 2, header).isEmpty());
  }

  // The Interfaces page's only grid popups; no module popup is public;
  // event definitions and handlers and menu handlers have the first column
  // only.
  void grids() {
    DetailsFilterContainer panel;
    QStringList interfaceGrid;
    for (FilterPopupMenu* popup : PopupsOf(panel)) {
      const QString name = popup->Name();
      // The master popup pop_Int sits on this page too but belongs to no grid, so it is left out
      // of the list.
      if (PageOf(panel, *popup) == 2 && name != "pop_Int") interfaceGrid.append(name);
      if (name.startsWith("pop_Mod")) QVERIFY2(!name.endsWith("Pub"), qPrintable(name));
      if (name.contains("EventDef") || name.contains("EventHand") || name.contains("MenHand"))
        QVERIFY2(name.endsWith("Pub"), qPrintable(name));
    }
    // Sorted so that the comparison does not depend on the order in which the panel lists its
    // popups.
    interfaceGrid.sort();
    QCOMPARE(interfaceGrid, QStringList({"pop_IntExtMethPub", "pop_IntMethPub"}));
    // The loop above only forbids other columns for these members; this one demands that the first
    // column exists, 6 pages × 3 members = 18 popups. Interfaces and Modules have none of them and
    // are not listed.
    for (const char* page : {"Class", "Win", "CC", "WP", "WD", "WC"})
      for (const char* member : {"EventDef", "EventHand", "MenHand"})
        QVERIFY(panel.Popup(QString("pop_") + page + member + "Pub") != nullptr);
  }

  // The top of the panel and its tabs: captions, no default button, the
  // tabs in the small font with "Classes" current.
  void topAndTabs() {
    DetailsFilterContainer panel;
    QCOMPARE(panel.b_Rename()->text(), QString("Rename"));
    QCOMPARE(panel.b_Revert()->text(), QString("Revert All"));
    QCOMPARE(panel.b_PropagateWD()->text(), QString("Propagate"));
    for (QPushButton* button : panel.findChildren<QPushButton*>()) {
      // In a dialog, a default or auto-default button is pressed by the Enter key, so both
      // properties have to be off for every button.
      QVERIFY(!button->isDefault());
      QVERIFY(!button->autoDefault());
    }
    QTabWidget* tabs = panel.TabPanel1();
    QStringList captions;
    for (int page = 0; page < tabs->count(); ++page) captions.append(tabs->tabText(page));
    QCOMPARE(captions, QStringList({"Classes", "Interfaces", "Modules", "Windows", "Containers", "Web Pages",
                                    "Web Dialogs", "Web Containers"}));
    QCOMPARE(tabs->currentIndex(), 0);
    // The sizes are compared with each other instead of with a number, so the check holds whatever
    // font size the platform uses.
    QVERIFY(tabs->tabBar()->font().pointSizeF() < panel.b_Rename()->font().pointSizeF());
  }

  // The holder never makes the panel wider or taller, nor smaller.
  void keepsItsSize() {
    DetailsDummyContainer holder;
    holder.resize(500, 400);
    auto* panel = new DetailsFilterContainer;
    holder.ReplaceContents(panel, true, true);
    holder.show();
    // The three sizes cover a holder larger than the panel both ways, one smaller both ways and
    // one just larger, 700 by 700 around 673 by 685.
    for (const QSize size : {QSize(1400, 1200), QSize(200, 150), QSize(700, 700)}) {
      holder.resize(size);
      // Runs the pending resize and layout events first; otherwise the size read next could still
      // be the one from before the resize.
      QCoreApplication::processEvents();
      QCOMPARE(panel->size(), QSize(673, 685));
    }
  }

  // With the platform's fonts every caption fits its control: labels and
  // buttons show their whole text, the popups their longest row, and the
  // tab bar all eight tabs without scrolling.
  void textsFit() {
    const auto panel = ShownPanel();
    for (int index = 0; index < panel->ControlCount(); ++index) {
      QWidget* control = panel->ControlAt(index);
      // The tab widget is left out, since its size hint covers whole pages and says nothing about
      // a caption; its tabs are checked separately below.
      if (qobject_cast<QLabel*>(control) || qobject_cast<QPushButton*>(control) ||
          qobject_cast<FilterPopupMenu*>(control))
        QVERIFY2(control->sizeHint().width() <= control->width(), qPrintable(control->objectName()));
    }
    // The tabs lie side by side, so if the last one ends within the panel's width, those before it
    // do too.
    const QTabBar* tabs = panel->TabPanel1()->tabBar();
    QVERIFY(tabs->tabRect(tabs->count() - 1).right() < panel->TabPanel1()->width());
  }

  // Each page as a user sees it.
  void screenshots() {
    const auto panel = ShownPanel();
    for (int page = 0; page < panel->TabPanel1()->count(); ++page) {
      panel->TabPanel1()->setCurrentIndex(page);
      // Lets the newly chosen page lay itself out and paint before it is captured. The file names
      // count from 1, so filterpanel_page1 is Classes, at tab index 0.
      QCoreApplication::processEvents();
      QVERIFY(SaveScreenshot(*panel, QStringLiteral("filterpanel_page%1").arg(page + 1)));
    }
  }
};

ZOB_REGISTER_TEST(LayoutTest)
#include "tst_Layout.moc"
