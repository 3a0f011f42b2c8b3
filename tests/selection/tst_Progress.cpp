#include "SelectionTestSupport.h"
#include "platform/kova_Progress.h"
#include "support/TestRegistry.h"

#include <QThread>
#include <QtTest>

using namespace SelectionTestSupport;

class ProgressTest : public QObject {
  Q_OBJECT

 private slots:
  void drivesTheRegisteredBar();
};

void ProgressTest::drivesTheRegisteredBar() {
  // Nothing registered: every call does nothing.
  kova_Progress::ShowBar(1, 2);
  kova_Progress::HideBar();

  RecordingBar first;
  kova_Progress::ShowBar(3, 7);
  kova_Progress::SetValues(4, -1);
  kova_Progress::SetValue(5);
  kova_Progress::HideBar();
  // The value always before the maximum, numbers as given.
  QCOMPARE(first.calls, (QStringList{"value 3", "maximum 7", "visible", "redraw", "value 4", "maximum -1", "redraw",
                                     "value 5", "redraw", "hidden", "redraw"}));

  // A later registration replaces the earlier one; calls from another thread
  // leave the bar alone.
  {
    RecordingBar second;
    first.calls.clear();
    kova_Progress::SetValue(6);
    QThread* worker = QThread::create([] { kova_Progress::SetValue(8); });
    worker->start();
    worker->wait();
    delete worker;
    QCOMPARE(second.calls, (QStringList{"value 6", "redraw"}));
    QVERIFY(first.calls.isEmpty());
  }
  kova_Progress::SetValue(9);  // unregistered by the second bar
  QVERIFY(first.calls.isEmpty());
}

ZOB_REGISTER_TEST(ProgressTest)
#include "tst_Progress.moc"
