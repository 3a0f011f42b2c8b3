/*
 * Exercises a record of update checks that holds the last attempt, the last success and the run of
 * failures since then, and that decides from an interval tag whether a new check is due. Times are
 * seconds since the epoch held as doubles. The tests feed the record dates through At, then ask it
 * for its values or pass a fixed "now" to NeedsToCheck. The later tests cover its JSON text, where
 * a bad input is reported through IsGood.
 */
#include "updateinfo/kova_LastCheckForAppUpdateInfo.h"
#include "support/TestRegistry.h"

namespace {

// Passing this fixed time to NeedsToCheck keeps the threshold rows independent of the real clock.
constexpr double kNow = 1'800'000'000;

// The cast cuts to whole milliseconds, so an offset of 0.25 survives as 250 ms.
QDateTime At(double seconds) { return QDateTime::fromMSecsSinceEpoch(qint64(seconds * 1000), Qt::UTC); }

// A record whose last success lies `ago` seconds before kNow.
kova_LastCheckForAppUpdateInfo SucceededAgo(double ago) {
  // A negative `ago` puts the success after kNow, which the "minute ahead" rows rely on.
  kova_LastCheckForAppUpdateInfo record;
  record.ProcessSuccessfulCheck(At(kNow - ago));
  return record;
}

}  // namespace

class TestLastCheckForAppUpdateInfo : public QObject {
  Q_OBJECT

 private slots:
  void freshRecordIsDueExceptForNever() {
    const kova_LastCheckForAppUpdateInfo record;
    QVERIFY(record.HasNeverChecked());
    QVERIFY(record.IsGood());
    // Unknown and empty tags fall on the side of checking. The tag doubles as the failure message,
    // since a loop has no row name.
    for (const char* tag : {"Daily", "Weekly", "Monthly", "Hourly", ""}) QVERIFY2(record.NeedsToCheck(tag), tag);
    for (const char* tag : {"Never", "never", "NEVER"}) QVERIFY2(!record.NeedsToCheck(tag), tag);
  }

  void dueAtThresholds_data() {
    QTest::addColumn<double>("ago");
    QTest::addColumn<QString>("tag");
    QTest::addColumn<bool>("due");
    // The limit itself counts as due: 86400 seconds is exactly one day, while 86399 is not enough.
    QTest::newRow("day exactly, daily") << 86400.0 << "Daily" << true;
    QTest::newRow("day exactly, weekly") << 86400.0 << "Weekly" << false;
    QTest::newRow("just under a day") << 86399.0 << "daily" << false;
    QTest::newRow("just under a week") << 604799.0 << "Weekly" << false;
    QTest::newRow("week exactly") << 604800.0 << "WEEKLY" << true;
    QTest::newRow("just under 30 days") << 2591999.0 << "Monthly" << false;
    // A month is a fixed 30 days, 30 * 86400 = 2592000 seconds, whatever the calendar says.
    QTest::newRow("30 days exactly") << 2592000.0 << "Monthly" << true;
    // A success in the future makes every interval due except Never. Otherwise a clock that was
    // set back would hold off checks until it caught up.
    QTest::newRow("a minute ahead, daily") << -60.0 << "Daily" << true;
    QTest::newRow("a minute ahead, weekly") << -60.0 << "Weekly" << true;
    QTest::newRow("a minute ahead, monthly") << -60.0 << "Monthly" << true;
    QTest::newRow("a minute ahead, never") << -60.0 << "Never" << false;
    QTest::newRow("other tag, just now") << 0.0 << "Fortnightly" << true;
  }
  void dueAtThresholds() {
    QFETCH(double, ago);
    QFETCH(QString, tag);
    QFETCH(bool, due);
    QCOMPARE(SucceededAgo(ago).NeedsToCheck(tag, kNow), due);
  }

  void oneFailureOnAFreshRecordIsDueMonthly() {
    kova_LastCheckForAppUpdateInfo record;
    record.ProcessFailedCheck(At(kNow));
    QVERIFY(!record.HasNeverChecked());
    // A failure moves the attempt time but leaves the last success at 0. Counted from there,
    // 1800000000 seconds have passed, far beyond the 2592000 of a month.
    QCOMPARE(record.LastSuccessfulAppUpdateCheck(), 0.0);
    QVERIFY(record.NeedsToCheck("Monthly", kNow));
  }

  void failuresCountUntilASuccess() {
    kova_LastCheckForAppUpdateInfo record;
    for (int i = 1; i <= 3; ++i) {
      record.ProcessFailedCheck(At(kNow + i));
      QCOMPARE(record.ConsecutiveAppUpdateCheckFailures(), quint64(i));
      QCOMPARE(record.LastAppUpdateCheckAttempt(), kNow + i);
      QCOMPARE(record.LastSuccessfulAppUpdateCheck(), 0.0);
    }
    // One success clears the whole run of failures and sets both times to the same moment.
    record.ProcessSuccessfulCheck(At(kNow + 10));
    QCOMPARE(record.ConsecutiveAppUpdateCheckFailures(), quint64(0));
    QCOMPARE(record.LastAppUpdateCheckAttempt(), kNow + 10);
    QCOMPARE(record.LastSuccessfulAppUpdateCheck(), kNow + 10);
  }

  void invalidDateChangesNothing() {
    kova_LastCheckForAppUpdateInfo record;
    // Both calls must ignore an invalid date completely, or the record would no longer pass as
    // never checked.
    record.ProcessFailedCheck(QDateTime());
    record.ProcessSuccessfulCheck(QDateTime());
    QVERIFY(record.HasNeverChecked());
  }

  void unusableTexts_data() {
    QTest::addColumn<QString>("text");
    // Empty text is not the same as no text: a default-constructed record is good, one read from
    // "" is not.
    QTest::newRow("empty") << "";
    QTest::newRow("array") << "[1,2,3]";
    QTest::newRow("not JSON") << "last checked yesterday";
    QTest::newRow("no failure count") << R"({"LastAppUpdateCheckAttempt":5,"LastSuccessfulAppUpdateCheck":4})";
    // The count is an unsigned integer, so -1 and 1.5 have to be refused and not wrapped or
    // rounded.
    QTest::newRow("negative count")
        << R"({"LastAppUpdateCheckAttempt":5,"LastSuccessfulAppUpdateCheck":4,"ConsecutiveAppUpdateCheckFailures":-1})";
    QTest::newRow("fractional count")
        << R"({"LastAppUpdateCheckAttempt":5,"LastSuccessfulAppUpdateCheck":4,"ConsecutiveAppUpdateCheckFailures":1.5})";
    QTest::newRow("time as text")
        << R"({"LastAppUpdateCheckAttempt":"5","LastSuccessfulAppUpdateCheck":4,"ConsecutiveAppUpdateCheckFailures":0})";
  }
  void unusableTexts() {
    QFETCH(QString, text);
    QVERIFY(!kova_LastCheckForAppUpdateInfo(text).IsGood());
  }

  void valuesBeforeTheProblemAreKept() {
    // Reading goes attempt, success, count and stops at the first problem. Here the success is
    // missing, so 5.5 is already stored while the count of 2 is never reached and stays 0.
    const kova_LastCheckForAppUpdateInfo record(R"({"LastAppUpdateCheckAttempt":5.5,"ConsecutiveAppUpdateCheckFailures":2})");
    QVERIFY(!record.IsGood());
    QCOMPARE(record.LastAppUpdateCheckAttempt(), 5.5);
    QCOMPARE(record.ConsecutiveAppUpdateCheckFailures(), quint64(0));
  }

  void textRoundTrips() {
    kova_LastCheckForAppUpdateInfo record;
    record.ProcessSuccessfulCheck(At(kNow + 0.25));
    record.ProcessFailedCheck(At(kNow + 3600.5));
    record.ProcessFailedCheck(At(kNow + 7200.125));
    const QString text = record.BuildJsonString();
    const kova_LastCheckForAppUpdateInfo read(text);
    QVERIFY2(read.IsGood(), qPrintable(text));
    // QCOMPARE allows doubles a relative margin of 1e-12, about 0.002 seconds at this size, so
    // text that lost the .125 or .25 would still fail.
    QCOMPARE(read.LastAppUpdateCheckAttempt(), record.LastAppUpdateCheckAttempt());
    QCOMPARE(read.LastSuccessfulAppUpdateCheck(), record.LastSuccessfulAppUpdateCheck());
    QCOMPARE(read.ConsecutiveAppUpdateCheckFailures(), quint64(2));
    QVERIFY(kova_LastCheckForAppUpdateInfo(kova_LastCheckForAppUpdateInfo().BuildJsonString()).HasNeverChecked());
  }

  void otherKeysAreIgnored() {
    const kova_LastCheckForAppUpdateInfo record(
        R"({"Note":"x","LastAppUpdateCheckAttempt":1,"LastSuccessfulAppUpdateCheck":1,"ConsecutiveAppUpdateCheckFailures":0})");
    QVERIFY(record.IsGood());
  }
};

ZOB_REGISTER_TEST(TestLastCheckForAppUpdateInfo)
#include "tst_LastCheckForAppUpdateInfo.moc"
