#include "support/TestRegistry.h"

#include "platform/FastDigest.h"

#include <QSet>
#include <QtTest>

// The digest a build keeps of each file it wrote, to know the file again
// by the text it would write next time.
class FastDigestTest : public QObject {
  Q_OBJECT

 private slots:
  void tellsEveryOneByteChangeApart();
  void readsBytesWhereverTheyLie();
  void isTheSameOnEveryMachine_data();
  void isTheSameOnEveryMachine();
};

namespace {

// A text of that length, of page-like bytes.
QByteArray TextOfLength(qsizetype length) {
  const QByteArray pattern = "<p class=\"member\">Overlaps(other As Shape) As Boolean</p>\n";
  QByteArray text;
  while (text.size() < length) text += pattern;
  return text.left(length);
}

}  // namespace

// Every length around the steps of 8, 16 and 32 bytes the digest takes:
// a byte changed anywhere, a zero byte added at the end or the last byte
// dropped each gives another digest.
void FastDigestTest::tellsEveryOneByteChangeApart() {
  for (qsizetype length = 0; length <= 100; ++length) {
    const QByteArray text = TextOfLength(length);
    QSet<quint64> digests{FastDigest::Of(text)};
    qsizetype variants = 1;
    for (qsizetype at = 0; at < length; ++at) {
      for (const char flip : {'\x01', '\x80'}) {
        QByteArray changed = text;
        changed[at] = static_cast<char>(changed[at] ^ flip);
        digests.insert(FastDigest::Of(changed));
        ++variants;
      }
    }
    digests.insert(FastDigest::Of(text + '\0'));
    ++variants;
    if (length > 0) {
      digests.insert(FastDigest::Of(text.chopped(1)));
      ++variants;
    }
    QVERIFY2(digests.size() == variants, qPrintable(QString::number(length)));
  }
}

void FastDigestTest::readsBytesWhereverTheyLie() {
  const QByteArray text = TextOfLength(333);
  for (qsizetype offset = 1; offset < 9; ++offset) {
    const QByteArray shifted = QByteArray(offset, 'z') + text;
    QCOMPARE(FastDigest::Of(shifted.constData() + offset, text.size()), FastDigest::Of(text));
  }
}

// Pinned, so that a list written on one machine means the same on another.
void FastDigestTest::isTheSameOnEveryMachine_data() {
  QTest::addColumn<QByteArray>("bytes");
  QTest::addColumn<quint64>("digest");
  QTest::newRow("nothing") << QByteArray() << Q_UINT64_C(7870213644952084774);
  QTest::newRow("one byte") << QByteArray("a") << Q_UINT64_C(7581830553140852968);
  QTest::newRow("a page's line") << TextOfLength(59) << Q_UINT64_C(12683689379720698317);
  QTest::newRow("several steps") << TextOfLength(1000) << Q_UINT64_C(6474817174776421068);
}

void FastDigestTest::isTheSameOnEveryMachine() {
  QFETCH(QByteArray, bytes);
  QFETCH(quint64, digest);
  QCOMPARE(FastDigest::Of(bytes), digest);
}

ZOB_REGISTER_TEST(FastDigestTest)

#include "tst_FastDigest.moc"
