#include "FilterPanelTestSupport.h"
#include "selection/FilterKeys.h"
#include "selection/zobFilter.h"
#include "support/RecordingDesktopActions.h"
#include "support/RecordingMessageBoxes.h"
#include "support/TestRegistry.h"

#include <QPushButton>
#include <QtTest>
#include <memory>

namespace {

// A filter holding every key of the panel, each with the value the
// function gives it.
std::shared_ptr<zobFilter> CompleteFilter(const std::function<qint64(int)>& valueAt) {
  auto filter = std::make_shared<zobFilter>(12, QStringLiteral("Everything"));
  const QStringList keys = FilterKeys::CompleteFilterKeys();
  for (int i = 0; i < keys.size(); ++i) filter->AddComponent(keys[i], valueAt(i));
  return filter;
}

// What each popup shows, by name.
QHash<QString, QString> Shown(const DetailsFilterContainer& panel) {
  QHash<QString, QString> shown;
  for (FilterPopupMenu* popup : PopupsOf(panel)) shown.insert(popup->Name(), popup->Text());
  return shown;
}

// The user picks the row of that text.
void Choose(FilterPopupMenu& popup, const QString& text) {
  popup.setCurrentIndex(popup.findText(text));
}

}  // namespace

// The panel on its own, outside any main window.
class EditingTest : public QObject {
  Q_OBJECT

  RecordingDesktopActions pActions;
  RecordingMessageBoxes pBoxes;
  std::unique_ptr<DetailsFilterContainer> pPanel;

  void Click(QPushButton* button) {
    QVERIFY(button != nullptr);
    QTest::mouseClick(button, Qt::LeftButton);
  }

 private slots:
  void init() {
    pActions = RecordingDesktopActions();
    pBoxes = RecordingMessageBoxes();
    DesktopActions::setCurrent(&pActions);
    MessageBoxes::setCurrent(&pBoxes);
    pPanel = std::make_unique<DetailsFilterContainer>();
    pPanel->OpenOnce();
    pPanel->show();
  }
  void cleanup() {
    pPanel.reset();
    DesktopActions::setCurrent(nullptr);
    MessageBoxes::setCurrent(nullptr);
  }

  // A page's Propagate copies its master's row to the page's popups and to
  // no other page's.
  void propagate_data() {
    QTest::addColumn<QString>("master");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("changed");
    QTest::newRow("Classes to None") << "pop_Class" << "b_PropagateClass" << "None" << 37;
    QTest::newRow("Windows to Documented") << "pop_Win" << "b_PropagateWindow" << "Documented" << 34;
    QTest::newRow("Containers to Undocumented") << "pop_CC" << "b_PropagateCC" << "Undocumented" << 34;
    QTest::newRow("Interfaces to None") << "pop_Int" << "b_PropagateInterface" << "None" << 3;
  }
  void propagate() {
    QFETCH(QString, master);
    QFETCH(QString, button);
    QFETCH(QString, text);
    const int page = PageOf(*pPanel, *pPanel->Popup(master));
    pPanel->TabPanel1()->setCurrentIndex(page - 1);
    Choose(*pPanel->Popup(master), text);
    Click(qobject_cast<QPushButton*>(pPanel->Control(button)));
    int changed = 0;
    for (FilterPopupMenu* popup : PopupsOf(*pPanel)) {
      const bool onPage = PageOf(*pPanel, *popup) == page;
      QCOMPARE(popup->Text(), onPage ? text : QString("All"));
      changed += onPage;
    }
    QTEST(changed, "changed");
  }

  // Revert All: a panel never filled beeps without asking; No keeps the
  // edits; Yes shows the loaded filter again, on every page.
  void revert() {
    Click(pPanel->b_Revert());
    QCOMPARE(pActions.beeps, 1);
    QVERIFY(pBoxes.boxes.isEmpty());

    const auto loaded = CompleteFilter([](int i) { return i % 4; });
    pPanel->SetupFromFilterObject(loaded);
    const QHash<QString, QString> original = Shown(*pPanel);
    Choose(*pPanel->Popup("pop_Class"), "Undocumented");
    Click(pPanel->b_PropagateClass());
    pPanel->TabPanel1()->setCurrentIndex(7);
    Choose(*pPanel->Popup("pop_WC"), "None");
    Click(pPanel->b_PropagateWC());
    pPanel->TabPanel1()->setCurrentIndex(0);
    const QHash<QString, QString> edited = Shown(*pPanel);
    QVERIFY(edited != original);

    pBoxes.answers = QStringList{"No"};
    Click(pPanel->b_Revert());
    QCOMPARE(pBoxes.boxes.size(), 1);
    const MessageBoxRequest& box = pBoxes.boxes[0];
    QCOMPARE(box.message, QString("Really revert all changes to this filter?"));
    QCOMPARE(box.icon, 1);
    QCOMPARE(box.title, QString());
    QCOMPARE(box.actionCaption, QString("Yes"));
    QCOMPARE(box.cancelCaption, QString("No"));
    QCOMPARE(box.alternateCaption, QString());
    QCOMPARE(box.defaultButton, 1);
    QCOMPARE(Shown(*pPanel), edited);

    pBoxes.answers = QStringList{"Yes"};
    Click(pPanel->b_Revert());
    QCOMPARE(Shown(*pPanel), original);
    QVERIFY(pPanel->OriginalFilterMatchesFilter(pPanel->BuildFilterObject()));
    QCOMPARE(pActions.beeps, 1);
  }

  // Building: a new filter each time, with the panel's id and name and one
  // component per popup; comparing needs a loaded filter.
  void buildAndCompare() {
    QVERIFY(!pPanel->OriginalFilterMatchesFilter(pPanel->BuildFilterObject()));
    QCOMPARE(pPanel->DBID(), qint64(0));
    QCOMPARE(pPanel->Name(), QString());

    pPanel->SetupFromFilterObject(CompleteFilter([](int i) { return (i * 7) % 4; }));
    const auto first = pPanel->BuildFilterObject();
    const auto second = pPanel->BuildFilterObject();
    QVERIFY(first != second);
    QVERIFY(first->MatchesFilter(second.get()));
    QCOMPARE(first->CountComponents(), qint64(235));
    QCOMPARE(first->GetDBID(), qint64(12));
    QCOMPARE(first->GetName(), QString("Everything"));
    QVERIFY(pPanel->OriginalFilterMatchesFilter(first));

    Choose(*pPanel->Popup("pop_ModConstGlob"), "None");
    QVERIFY(!pPanel->OriginalFilterMatchesFilter(pPanel->BuildFilterObject()));
    QVERIFY(first->MatchesFilter(second.get()));
  }

  // Outside a main window saving beeps and Rename does nothing at all.
  void outsideMainWindow() {
    pPanel->SetupFromFilterObject(CompleteFilter([](int) { return 2; }));
    pPanel->SaveToDB();
    QCOMPARE(pActions.beeps, 1);
    Click(pPanel->b_Rename());
    QCOMPARE(pActions.beeps, 1);
    QVERIFY(pBoxes.boxes.isEmpty());
    QVERIFY(pBoxes.shown.isEmpty());
    QCOMPARE(pPanel->Name(), QString("Everything"));
  }
};

ZOB_REGISTER_TEST(EditingTest)
#include "tst_Editing.moc"
