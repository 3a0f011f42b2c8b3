/*
 * Checks how a version made of five numbers (major, minor, bug, stage, nonrelease) prints,
 * compares and loads from JSON. The larger checks are table driven: Qt Test runs a slot once per
 * row added by the slot of the same name ending in _data, and QFETCH takes the columns by name and
 * type. Versions come from plain numbers through Version or from JSON text through Object. The moc
 * file is included at the end because the Q_OBJECT class is defined in a .cpp file.
 */
#include "updateinfo/kova_AppVersionInfo.h"
#include "support/TestRegistry.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace {

using Result = kova_AppVersionInfo::eCompareResult;

kova_AppVersionInfo Version(qint64 major, qint64 minor, qint64 bug, qint64 stage, qint64 nonrelease) {
  return kova_AppVersionInfo(major, minor, bug, stage, nonrelease);
}

// Text that does not parse gives a null document, whose object() is empty, so a typo in a literal
// shows up as missing keys and not as a parse error.
QJsonValue Object(const char* json) { return QJsonDocument::fromJson(json).object(); }

}  // namespace

class TestAppVersionInfo : public QObject {
  Q_OBJECT

 private slots:
  void printsVersions_data() {
    QTest::addColumn<qint64>("stage");
    QTest::addColumn<qint64>("nonrelease");
    QTest::addColumn<QString>("printed");
    QTest::newRow("final") << qint64(3) << qint64(0) << "2.0.0";
    // Stage 3 drops the suffix even with build number 4, so different versions can print alike.
    QTest::newRow("final ignores its build number") << qint64(3) << qint64(4) << "2.0.0";
    QTest::newRow("beta") << qint64(2) << qint64(3) << "2.0.0b3";
    QTest::newRow("alpha") << qint64(1) << qint64(12) << "2.0.0a12";
    QTest::newRow("development") << qint64(0) << qint64(0) << "2.0.0d0";
    // A stage outside 0 to 3 is still printable: ? takes the place of the letter and the number
    // follows.
    QTest::newRow("unknown stage") << qint64(7) << qint64(5) << "2.0.0?5";
  }
  void printsVersions() {
    QFETCH(qint64, stage);
    QFETCH(qint64, nonrelease);
    QFETCH(QString, printed);
    const kova_AppVersionInfo version = Version(2, 0, 0, stage, nonrelease);
    QCOMPARE(version.VersionString(), printed);
    QCOMPARE(version.IsPrerelease(), stage != 3);
  }

  void negativeNumbersPrintWithTheirSign() { QCOMPARE(Version(-1, 0, 2, 3, 0).VersionString(), "-1.0.2"); }

  void comparesVersions_data() {
    QTest::addColumn<QList<qint64>>("self");
    QTest::addColumn<QList<qint64>>("other");
    QTest::addColumn<int>("result");
    const int newer = int(Result::IsNewer), older = int(Result::IsOlder), same = int(Result::IsSame);
    // Major, minor and bug tie at 2, 0, 0, so stage 3 against 2 decides and the 9 is never
    // weighed.
    QTest::newRow("final above its beta") << QList<qint64>{2, 0, 0, 3, 0} << QList<qint64>{2, 0, 0, 2, 9} << newer;
    QTest::newRow("beta below next bug") << QList<qint64>{2, 0, 0, 2, 9} << QList<qint64>{2, 0, 1, 0, 0} << older;
    QTest::newRow("minor before stage") << QList<qint64>{1, 9, 9, 3, 0} << QList<qint64>{2, 0, 0, 1, 1} << older;
    QTest::newRow("beta above alpha") << QList<qint64>{2, 0, 0, 2, 1} << QList<qint64>{2, 0, 0, 1, 5} << newer;
    QTest::newRow("same five numbers") << QList<qint64>{2, 1, 0, 2, 3} << QList<qint64>{2, 1, 0, 2, 3} << same;
    // These two print the same text, yet the build numbers 4 and 0 still order them.
    QTest::newRow("finals differ in build") << QList<qint64>{2, 0, 0, 3, 4} << QList<qint64>{2, 0, 0, 3, 0} << newer;
    // Together with the next row this places an unknown stage between beta and final, so stages
    // cannot be compared as plain numbers: 7 would then beat 3.
    QTest::newRow("stage 7 below final") << QList<qint64>{2, 0, 0, 7, 0} << QList<qint64>{2, 0, 0, 3, 0} << older;
    QTest::newRow("stage 7 above beta") << QList<qint64>{2, 0, 0, 7, 0} << QList<qint64>{2, 0, 0, 2, 9} << newer;
    QTest::newRow("signed numbers") << QList<qint64>{-1, 0, 0, 3, 0} << QList<qint64>{0, 0, 0, 3, 0} << older;
  }
  void comparesVersions() {
    QFETCH(QList<qint64>, self);
    QFETCH(QList<qint64>, other);
    QFETCH(int, result);
    // Each row must supply five numbers per list, in the order Version takes them, or the indexing
    // runs past the end.
    const kova_AppVersionInfo a = Version(self[0], self[1], self[2], self[3], self[4]);
    const kova_AppVersionInfo b = Version(other[0], other[1], other[2], other[3], other[4]);
    QCOMPARE(int(a.CompareTo(&b)), result);
    QCOMPARE(a.IsNewerThan(&b), result == int(Result::IsNewer));
    // Seen from the other side the answer turns round.
    const int mirrored = result == int(Result::IsSame) ? result : (result == int(Result::IsNewer) ? 2 : 1);
    // The bare 2 and 1 stand for IsOlder and IsNewer, so renumbering the enum means changing them
    // as well.
    QCOMPARE(int(b.CompareTo(&a)), mirrored);
  }

  void missingOtherCountsAsOlder() {
    // Even five zeros must beat a null pointer, so the null case is settled without looking at the
    // numbers.
    const kova_AppVersionInfo version = Version(0, 0, 0, 0, 0);
    QCOMPARE(version.CompareTo(nullptr), Result::IsNewer);
    QVERIFY(version.IsNewerThan(nullptr));
  }

  void readsVersionObjects_data() {
    QTest::addColumn<QString>("json");
    QTest::addColumn<QString>("printed");  // empty: raises
    QTest::newRow("three numbers") << R"({"Major":2,"Minor":1,"Bug":0})" << "2.1.0";
    // The letter is read in either case but printed in lower case.
    QTest::newRow("upper-case letter") << R"({"Major":2,"Minor":1,"Bug":0,"StageCodeLetter":"B","Nonrelease":4})"
                                       << "2.1.0b4";
    QTest::newRow("development letter") << R"({"Major":3,"Minor":0,"Bug":0,"StageCodeLetter":"d","Nonrelease":12})"
                                        << "3.0.0d12";
    QTest::newRow("whole number with fraction") << R"({"Major":2.0,"Minor":1,"Bug":0})" << "2.1.0";
    QTest::newRow("extra keys") << R"({"Major":1,"Minor":2,"Bug":3,"Notes":"x"})" << "1.2.3";
    QTest::newRow("letter rc") << R"({"Major":2,"Minor":1,"Bug":0,"StageCodeLetter":"rc"})" << "";
    QTest::newRow("letter not text") << R"({"Major":2,"Minor":1,"Bug":0,"StageCodeLetter":2})" << "";
    QTest::newRow("no Bug") << R"({"Major":2,"Minor":1})" << "";
    QTest::newRow("Minor as text") << R"({"Major":2,"Minor":"1","Bug":0})" << "";
    QTest::newRow("fraction") << R"({"Major":2.5,"Minor":1,"Bug":0})" << "";
    // JSON numbers arrive as doubles, and 1e30 lies far above the qint64 maximum of about 9.2e18,
    // so the range has to be checked before converting.
    QTest::newRow("beyond 64 bits") << R"({"Major":1e30,"Minor":1,"Bug":0})" << "";
    // A null Nonrelease is an error, while leaving the key out is fine, as the first row shows.
    QTest::newRow("Nonrelease null") << R"({"Major":2,"Minor":1,"Bug":0,"Nonrelease":null})" << "";
  }
  void readsVersionObjects() {
    QFETCH(QString, json);
    QFETCH(QString, printed);
    const QJsonValue object = Object(json.toUtf8().constData());
    if (printed.isEmpty()) {
      // The braces matter: with parentheses the statement would declare a new variable called
      // object and never read the JSON.
      QVERIFY_THROWS_EXCEPTION(kova_VersionDataException, kova_AppVersionInfo{object});
      return;
    }
    QCOMPARE(kova_AppVersionInfo(object).VersionString(), printed);
  }

  void finalWithoutLetterKeepsItsBuildNumber() {
    const kova_AppVersionInfo version(Object(R"({"Major":2,"Minor":0,"Bug":0,"Nonrelease":4})"));
    // A missing letter means stage 3. The build number is kept for comparing although printing
    // leaves it out.
    QCOMPARE(version.StageCode(), 3);
    QCOMPARE(version.NonreleaseVersion(), 4);
  }

  void nonObjectRaises() {
    QVERIFY_THROWS_EXCEPTION(kova_VersionDataException, kova_AppVersionInfo{QJsonValue()});
    QVERIFY_THROWS_EXCEPTION(kova_VersionDataException, kova_AppVersionInfo{QJsonValue(3)});
  }
};

ZOB_REGISTER_TEST(TestAppVersionInfo)
#include "tst_AppVersionInfo.moc"
