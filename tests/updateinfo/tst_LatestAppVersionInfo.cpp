/*
 * Feeds JSON documents to the reader of the latest version data and checks what it extracts or how
 * it refuses. A usable document is an array, from which the first entry with VersionInfoVersion 1
 * is taken. Entry builds a complete entry, EntryWith damages one key of it, and Outcome turns the
 * result or the exception into a word that the table rows can compare.
 */
#include "updateinfo/kova_LatestAppVersionInfo.h"
#include "support/TestRegistry.h"

namespace {

// One complete entry of format 1; `extra` lands inside the entry.
QByteArray Entry(const QByteArray& extra = QByteArray()) {
  // The closing brace is added after `extra`, so a non-empty `extra` has to begin with its own
  // comma.
  return QByteArray("{\"VersionInfoVersion\":1,"
                    "\"ProductURL\":\"https://example.test/product\","
                    "\"ReleaseNotesURL\":\"https://example.test/notes\","
                    "\"DownloadURL\":\"https://example.test/download\","
                    "\"LatestReleaseVersionInfo\":{\"Major\":2,\"Minor\":0,\"Bug\":1},"
                    "\"LatestCriticalReleaseVersionInfo\":{\"Major\":1,\"Minor\":5,\"Bug\":0},"
                    "\"LatestPrereleaseVersionInfo\":"
                    "{\"Major\":2,\"Minor\":1,\"Bug\":0,\"StageCodeLetter\":\"b\",\"Nonrelease\":3},"
                    "\"LatestCriticalPrereleaseVersionInfo\":"
                    "{\"Major\":2,\"Minor\":1,\"Bug\":0,\"StageCodeLetter\":\"a\",\"Nonrelease\":1}") +
         extra + "}";
}

// An entry of format 1 with one key replaced (or dropped when `value` is empty).
QByteArray EntryWith(const QByteArray& key, const QByteArray& value) {
  QByteArray entry = Entry();
  // Searching with the quotes keeps LatestReleaseVersionInfo from matching inside a longer key.
  // The key must be present, because the result is used without a check for -1.
  const qsizetype start = entry.indexOf("\"" + key + "\"");
  qsizetype end = start;
  int depth = 0;
  // The value ends at the comma or brace that closes it.
  for (end = entry.indexOf(':', start) + 1; end < entry.size(); ++end) {
    const char c = entry[end];
    if (c == '{') ++depth;
    // The depth drops only on a closing brace. In {"Major":2,"Minor":0,"Bug":1} the commas sit at
    // depth 1 and are passed over, the brace brings it back to 0, and the next comma ends the
    // value. For the last key the entry's own brace, met at depth 0, ends it.
    if (c == '}' && depth-- == 0) break;
    if (c == ',' && depth == 0) break;
  }
  const QByteArray replacement = value.isEmpty() ? QByteArray() : "\"" + key + "\":" + value;
  entry.replace(start, end - start, replacement);
  // Dropping a key leaves two commas in a row, or a comma before the brace, and these are tidied
  // here. A dropped key needs another one before it, since "{," is not handled.
  return entry.replace(",,", ",").replace(",}", "}");
}

// "ok", "too old" or "unusable": how reading the document ends.
QString Outcome(const QByteArray& bytes) {
  try {
    kova_LatestAppVersionInfo info(bytes);
    return QStringLiteral("ok");
  } catch (const kova_UnexpectedVersionDataVersionException&) {
    return QStringLiteral("too old");
  } catch (const kova_VersionDataException&) {
    return QStringLiteral("unusable");
  }
}

}  // namespace

class TestLatestAppVersionInfo : public QObject {
  Q_OBJECT

 private slots:
  void readsTheEntry() {
    const kova_LatestAppVersionInfo info("[" + Entry() + "]");
    QCOMPARE(info.ProductURL(), "https://example.test/product");
    QCOMPARE(info.ReleaseNotesURL(), "https://example.test/notes");
    QCOMPARE(info.DownloadURL(), "https://example.test/download");
    QCOMPARE(info.LatestReleaseVersionInfo()->VersionString(), "2.0.1");
    QCOMPARE(info.LatestCriticalReleaseVersionInfo()->VersionString(), "1.5.0");
    QCOMPARE(info.LatestPrereleaseVersionInfo()->VersionString(), "2.1.0b3");
    QCOMPARE(info.LatestCriticalPrereleaseVersionInfo()->VersionString(), "2.1.0a1");
  }

  void readsTheFirstEntryOfFormatOne() {
    // This entry lacks nearly all keys, so it must be passed over by its format number before
    // anything else is demanded of it.
    const QByteArray v2 = R"({"VersionInfoVersion":2,"DownloadURL":"https://example.test/v2"})";
    // Only the download address differs from the first entry, which makes it the value that tells
    // the two apart.
    const QByteArray second = Entry().replace("/download", "/second");
    const kova_LatestAppVersionInfo info("[" + v2 + "," + Entry() + "," + second + "]");
    QCOMPARE(info.DownloadURL(), "https://example.test/download");
  }

  void documents_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("outcome");
    const QByteArray v2 = R"({"VersionInfoVersion":2})";
    QTest::newRow("v2 before v1") << "[" + v2 + "," + Entry() + "]" << "ok";
    // "Too old" means entries were found but none of format 1. An empty array has nothing to judge
    // and counts as unusable.
    QTest::newRow("only v2") << "[" + v2 + "," + v2 + "]" << "too old";
    QTest::newRow("empty array") << QByteArray("[]") << "unusable";
    QTest::newRow("object at top") << Entry() << "unusable";
    QTest::newRow("not JSON") << QByteArray("<html>Not here</html>") << "unusable";
    // The bytes ff and fe never occur in UTF-8. The replacement is case sensitive, so it hits the
    // address and leaves the key ProductURL intact.
    QTest::newRow("not UTF-8") << "[" + Entry().replace("product", "pr\xff\xfe") + "]" << "unusable";
    // Reading ends at the first fitting entry, so what follows is not examined. In the next row
    // the 7 comes first and is an error, not something to skip as a newer format is.
    QTest::newRow("garbage after the entry") << "[" + Entry() + ",7,\"x\",null]" << "ok";
    QTest::newRow("garbage before the entry") << "[7," + Entry() + "]" << "unusable";
    QTest::newRow("format as text") << "[" + EntryWith("VersionInfoVersion", "\"1\"") + "]" << "unusable";
    // JSON does not separate integers from fractions, so 1.0 equals 1, whereas the text "1" is
    // refused.
    QTest::newRow("format 1.0") << "[" + EntryWith("VersionInfoVersion", "1.0") + "]" << "ok";
    QTest::newRow("no release notes") << "[" + EntryWith("ReleaseNotesURL", "") + "]" << "unusable";
    QTest::newRow("URL not text") << "[" + EntryWith("DownloadURL", "5") + "]" << "unusable";
    // The key is present but null, so being there is not enough: the value must be an object.
    QTest::newRow("null critical pre-release")
        << "[" + EntryWith("LatestCriticalPrereleaseVersionInfo", "null") + "]" << "unusable";
    QTest::newRow("version as array") << "[" + EntryWith("LatestReleaseVersionInfo", "[2,0,1]") + "]"
                                      << "unusable";
    // An error raised inside a nested version surfaces as the same "unusable" as damage to the
    // entry itself.
    QTest::newRow("bad stage letter")
        << "[" + EntryWith("LatestPrereleaseVersionInfo", R"({"Major":2,"Minor":1,"Bug":0,"StageCodeLetter":"rc"})") +
               "]"
        << "unusable";
    QTest::newRow("extra keys") << "[" + Entry(",\"Mirror\":\"https://example.test/m\"") + "]" << "ok";
  }
  void documents() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, outcome);
    QCOMPARE(Outcome(bytes), outcome);
  }
};

ZOB_REGISTER_TEST(TestLatestAppVersionInfo)
#include "tst_LatestAppVersionInfo.moc"
