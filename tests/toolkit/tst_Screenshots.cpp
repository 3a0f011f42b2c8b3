/*
 * Saves a label's picture under the screenshots folder, then provokes two failed saves and checks
 * that each one both fails the running test and returns false.
 */
#include "support/Screenshots.h"
#include "support/TestRegistry.h"

#include <QDir>
#include <QFile>
#include <QLabel>

// The tests' screenshot saver: a picture saved is a file under the
// screenshots folder; one that cannot be saved fails the test that asked.
class ScreenshotsTest : public QObject {
  Q_OBJECT

 private slots:
  void savesUnderTheFolder() {
    QLabel label(QStringLiteral("Saved"));
    label.resize(120, 30);
    QVERIFY(SaveScreenshot(label, QStringLiteral("support/saved")));
    QVERIFY(QFile::exists(QStringLiteral(ZOBRIN_SCREENSHOTS_DIR "/support/saved.png")));
  }

  void failsTheTestWhenNotSaved_data() {
    QTest::addColumn<bool>("emptyPicture");
    QTest::newRow("a file where the folder goes") << false;
    QTest::newRow("an empty picture") << true;
  }
  void failsTheTestWhenNotSaved() {
    QFETCH(bool, emptyPicture);
    // A plain file takes the name "not-a-folder", so no folder can be made there and
    // "not-a-folder/shot" cannot be written.
    QFile blocker(QStringLiteral(ZOBRIN_SCREENSHOTS_DIR "/support/not-a-folder"));
    QVERIFY(QDir().mkpath(QStringLiteral(ZOBRIN_SCREENSHOTS_DIR "/support")));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    QImage picture(10, 10, QImage::Format_RGB32);
    picture.fill(Qt::white);
    // The expected failure is used up by the next check, the one inside the saver; Continue lets
    // the test go on to look at the returned value.
    QEXPECT_FAIL("", "the saver reports the path it could not write", Continue);
    const bool saved = emptyPicture ? SaveScreenshotImage(QImage(), QStringLiteral("support/empty"))
                                    : SaveScreenshotImage(picture, QStringLiteral("support/not-a-folder/shot"));
    QVERIFY(!saved);
  }
};

ZOB_REGISTER_TEST(ScreenshotsTest)
#include "tst_Screenshots.moc"
