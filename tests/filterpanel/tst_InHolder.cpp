#include "FilterPanelTestSupport.h"
#include "filterpanel/FilterPanelFactory.h"
#include "mainwindow/DetailsDummyContainer.h"
#include "mainwindow/DocSetPanel.h"
#include "mainwindow/MissingSourcePanel.h"
#include "mainwindow/MovedSourcePanel.h"
#include "mainwindow/SourcePanel.h"
#include "selection/zobFilter.h"
#include "support/RecordingDesktopActions.h"
#include "support/TestRegistry.h"

#include <QtTest>

namespace {

// Records which panels it was asked for and makes none.
class RecordingFactory : public PanelFactory {
 public:
  QStringList asked;
  std::unique_ptr<SourcePanel> NewSourcePanel() override { return ask("source"); }
  std::unique_ptr<MissingSourcePanel> NewMissingSourcePanel() override { return ask("missing"); }
  std::unique_ptr<MovedSourcePanel> NewMovedSourcePanel() override { return ask("moved"); }
  std::unique_ptr<DocSetPanel> NewDocSetPanel() override { return ask("docset"); }
  std::unique_ptr<FilterPanel> NewFilterPanel() override { return ask("filter"); }

 private:
  std::nullptr_t ask(const QString& panel) {
    asked.append(panel);
    return nullptr;
  }
};

}  // namespace

// The panel in the main window's details holder, outside a main window.
class InHolderTest : public QObject {
  Q_OBJECT

  RecordingDesktopActions pActions;

 private slots:
  void init() {
    pActions = RecordingDesktopActions();
    DesktopActions::setCurrent(&pActions);
  }
  void cleanup() { DesktopActions::setCurrent(nullptr); }

  void factory() {
    FilterPanelFactory alone;
    QVERIFY(dynamic_cast<DetailsFilterContainer*>(alone.NewFilterPanel().get()) != nullptr);
    QVERIFY(alone.NewSourcePanel() == nullptr);
    QVERIFY(alone.NewDocSetPanel() == nullptr);
    auto others = std::make_shared<RecordingFactory>();
    FilterPanelFactory withOthers(others);
    withOthers.NewSourcePanel();
    withOthers.NewMissingSourcePanel();
    withOthers.NewMovedSourcePanel();
    withOthers.NewDocSetPanel();
    QVERIFY(dynamic_cast<DetailsFilterContainer*>(withOthers.NewFilterPanel().get()) != nullptr);
    QCOMPARE(others->asked, QStringList({"source", "missing", "moved", "docset"}));
  }

  // Embedding opens every popup, so the panel can be filled at once;
  // removing saves it first (here: the beep of saving outside a main
  // window), closing the holder does not.
  void embedFillRemove() {
    DetailsDummyContainer holder;
    auto* panel = new DetailsFilterContainer;
    holder.ReplaceContents(panel, false, false);
    for (FilterPopupMenu* popup : PopupsOf(*panel)) QCOMPARE(popup->RowCount(), 4);
    auto filter = std::make_shared<zobFilter>(8, QStringLiteral("Docs"));
    filter->AddComponent(QStringLiteral("zobFC_IntMethPub"), 1);
    panel->SetupFromFilterObject(filter);
    QCOMPARE(panel->Popup("pop_IntMethPub")->Text(), QString("Documented"));
    QCOMPARE(panel->DBID(), qint64(8));
    QCOMPARE(panel->Name(), QString("Docs"));
    holder.RemoveContents();
    QCOMPARE(pActions.beeps, 1);

    holder.ReplaceContents(new DetailsFilterContainer, false, false);
    holder.Event_Close();
    QCOMPARE(pActions.beeps, 1);
  }

  // The panel keeps its own size, so a smaller holder scrolls it.
  void scrolls() {
    DetailsDummyContainer holder;
    holder.show();
    holder.resize(700, 500);
    auto* panel = new DetailsFilterContainer;
    holder.ReplaceContents(panel, false, false);
    QCOMPARE(panel->size(), QSize(673, 685));
    QCOMPARE(holder.ScrollSize(), 685 - 500);
    holder.ScrollTo(30);
    QCOMPARE(panel->y(), -30);
  }
};

ZOB_REGISTER_TEST(InHolderTest)
#include "tst_InHolder.moc"
