#include "support/Screenshots.h"
#include "platform/kova_Progress.h"
#include "support/TestRegistry.h"
#include "toolkit/ProgressBar.h"

#include <QVBoxLayout>
#include <QtTest>
#include <memory>

class ProgressTest : public QObject {
  Q_OBJECT

 private slots:
  void cleanup() { kova_Progress::SetBar(nullptr); }

  void driverShowsValuesOnTheBar() {
    toolkit::ProgressBar bar;
    bar.hide();
    kova_Progress::SetBar(&bar);
    kova_Progress::ShowBar(3, 10);
    QVERIFY(!bar.isHidden());
    QCOMPARE(bar.value(), 3);
    QCOMPARE(bar.maximum(), 10);

    // The value comes before the maximum, and still shows above the old one.
    kova_Progress::SetValues(50, 100);
    QCOMPARE(bar.value(), 50);
    QCOMPARE(bar.maximum(), 100);

    // Hiding keeps value and maximum; a later value changes the hidden bar.
    kova_Progress::HideBar();
    QVERIFY(bar.isHidden());
    kova_Progress::SetValue(70);
    QVERIFY(bar.isHidden());
    QCOMPARE(bar.value(), 70);
    QCOMPARE(bar.maximum(), 100);
  }

  void busyAtMaximumZero() {
    toolkit::ProgressBar bar;
    kova_Progress::SetBar(&bar);
    kova_Progress::ShowBar(0, 0);
    QCOMPARE(bar.minimum(), 0);
    QCOMPARE(bar.maximum(), 0);
    // A value asked while busy shows once a total is known.
    kova_Progress::SetValue(4);
    kova_Progress::SetValues(4, 9);
    QCOMPARE(bar.value(), 4);
  }

  void secondBarReplacesFirst() {
    toolkit::ProgressBar first, second;
    kova_Progress::SetBar(&first);
    kova_Progress::ShowBar(2, 5);
    kova_Progress::SetBar(&second);
    kova_Progress::ShowBar(1, 8);
    QCOMPARE(first.value(), 2);
    QCOMPARE(first.maximum(), 5);
    QCOMPARE(second.value(), 1);
  }

  void destroyedBarEndsTheRegistration() {
    auto bar = std::make_unique<toolkit::ProgressBar>();
    kova_Progress::SetBar(bar.get());
    bar.reset();  // as when an error skipped the unregistering
    kova_Progress::ShowBar(1, 2);
    kova_Progress::SetValues(1, 2);
    kova_Progress::SetValue(1);
    kova_Progress::HideBar();

    // Destroying a bar that is no longer registered leaves the new one.
    toolkit::ProgressBar kept;
    {
      toolkit::ProgressBar old;
      kova_Progress::SetBar(&old);
      kova_Progress::SetBar(&kept);
    }
    kova_Progress::ShowBar(6, 7);
    QCOMPARE(kept.value(), 6);
  }

  void screenshot() {
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* busy = new toolkit::ProgressBar(&window);
    auto* determinate = new toolkit::ProgressBar(&window);
    layout->addWidget(busy);
    layout->addWidget(determinate);
    window.resize(320, 80);
    busy->SetMaximum(0);
    determinate->SetValue(40);
    determinate->SetMaximum(100);
    window.show();
    SaveScreenshot(window, "progress_bars");
  }
};

ZOB_REGISTER_TEST(ProgressTest)
#include "tst_Progress.moc"
