#include "mainwindow/StandInPanels.h"
#include "support/TestRegistry.h"

#include "mainwindow/DetailsDummyContainer.h"

#include <QSignalSpy>
#include <QtTest>

// The holder alone: opening, saving before removal, sizes and scrolling.
class DetailsHolderTest : public QObject {
  Q_OBJECT

 private slots:
  // QtTest runs this before each test function; without it, entries left by one test would break
  // the next one's exact comparison.
  void init() { StandIns::Journal().clear(); }

  void opensOnceControlsFirst() {
    DetailsDummyContainer holder;
    auto* panel = new StandIns::Source;
    holder.ReplaceContents(panel, true, true);
    QCOMPARE(StandIns::Journal(), QStringList({"Source.control.Open()", "Source.Open()"}));
    // The holder has already opened the panel, so this second request must add nothing and the
    // journal stays at two entries.
    panel->OpenOnce();
    QCOMPARE(StandIns::Journal().size(), 2);
    QCOMPARE(holder.GetContents(), panel);
    QCOMPARE(panel->parentWidget(), &holder);
  }

  void removalSavesFilterAndDocSetOnly() {
    DetailsDummyContainer holder;
    QSignalSpy removed(&holder, &DetailsDummyContainer::ContentsRemoved);
    holder.RemoveContents();  // empty: nothing at all
    QCOMPARE(removed.count(), 0);

    holder.ReplaceContents(new StandIns::Filter, false, false);
    holder.ReplaceContents(new StandIns::DocSet, true, true);
    holder.ReplaceContents(new StandIns::MovedSource, true, true);
    holder.RemoveContents();
    // Filter gives way to DocSet, DocSet to MovedSource, and MovedSource to the explicit removal:
    // three signals. Filling an empty holder raises none.
    QCOMPARE(removed.count(), 3);
    QVERIFY(StandIns::Journal().contains("Filter.SaveToDB(0)"));
    QVERIFY(StandIns::Journal().contains("DocSet.SaveBasicInfo(0)"));
    QVERIFY(!holder.GetContents());

    // Closing drops the panel without saving it.
    holder.ReplaceContents(new StandIns::Filter, false, false);
    // Drops the earlier save entries, so the check below sees just what closing causes.
    StandIns::Journal().clear();
    holder.Event_Close();
    QVERIFY(!holder.GetContents());
    QVERIFY(!StandIns::Journal().join(' ').contains("SaveToDB"));
  }

  void removedPanelIsDeletedLater() {
    DetailsDummyContainer holder;
    QPointer<zobDetailsContainer> panel = new StandIns::Source;
    holder.ReplaceContents(panel, true, true);
    holder.RemoveContents();
    QVERIFY(panel);
    QVERIFY(!panel->isVisible());
    // No event loop runs here, so the posted deletion is delivered by hand; the QPointer then
    // turns null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!panel);
  }

  void fittedPanelTakesAndFollowsTheHolderSize() {
    DetailsDummyContainer holder;
    holder.show();  // resizes reach shown widgets only
    holder.resize(640, 480);
    auto* fitted = new StandIns::Source;
    holder.ReplaceContents(fitted, true, true);
    QCOMPARE(fitted->size(), QSize(640, 480));
    QCOMPARE(holder.ScrollSize(), 0);
    holder.resize(700, 500);
    QCOMPARE(fitted->size(), QSize(700, 500));

    auto* tall = new StandIns::Filter;
    const QSize own = tall->size();
    holder.ReplaceContents(tall, false, false);
    QCOMPARE(tall->size(), own);
    // The holder is still 500 high from the last resize; the panel's height beyond that is what
    // can be scrolled.
    QCOMPARE(holder.ScrollSize(), StandIns::Filter::kHeight - 500);
    holder.ScrollTo(30);
    QCOMPARE(tall->y(), -30);
  }

  void resizeRaisesResizedThenScrollSize() {
    DetailsDummyContainer holder;
    holder.show();
    QStringList order;
    connect(&holder, &DetailsDummyContainer::HolderResized, [&] { order << "Resized"; });
    connect(&holder, &DetailsDummyContainer::ScrollSizeChanged, [&] { order << "ScrollSizeChanged"; });
    holder.resize(310, 320);
    QCOMPARE(order, QStringList({"Resized", "ScrollSizeChanged"}));
  }
};

ZOB_REGISTER_TEST(DetailsHolderTest)
#include "tst_DetailsHolder.moc"
