// The list a build keeps in an output folder written in place: the lines of
// the builds before statuses stay as they were, each file's status follows
// on a line of its own, and a status line that cannot be read is ignored.
#include "docbuild/OutputManifest.h"
#include "support/TestRegistry.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

// Checks the text list that OutputManifest writes into a folder and reads back from it. One sample
// list is compared byte for byte with the expected text, then sent through Write and Read and
// compared field by field. The data-driven test skips Write and puts hand-made text in the folder,
// so that Read meets lines Write would not produce. Each test works in a temporary folder of its
// own, so they share no state and need no order.
class OutputManifestTest : public QObject {
  Q_OBJECT

 private slots:
  void statusesFollowTheLinesOfBefore();
  void statusesAreReadBack();
  void unreadableStatusLinesAreIgnored_data();
  void unreadableStatusLinesAreIgnored();
};

namespace {

using Status = OutputManifest::FileStatus;

// A list that cannot be opened gives empty bytes, so a comparison with the expected text fails
// instead of passing unnoticed.
QByteArray ListText(const QTemporaryDir& folder) {
  QFile file(folder.filePath(OutputManifest::kFileName));
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool WriteListText(const QTemporaryDir& folder, const QByteArray& text) {
  QFile file(folder.filePath(OutputManifest::kFileName));
  return file.open(QIODevice::WriteOnly) && file.write(text) == text.size();
}

OutputManifest Sample() {
  OutputManifest list;
  list.owner = "source Shapes";
  list.files = {"index.html", "Circle.Overlaps.html", "Zobrin style.css"};
  list.folders = {"Drawing"};
  // The digest has its top bit set, so it survives only as an unsigned 64-bit number, and the time
  // has more digits than a double could keep.
  list.statuses.insert("index.html", Status{2214, 1766869200123456789, 0x9e3779b97f4a7c15});
  // Covers a size of zero, a short digest that must be padded to 16 digits (0xabc becomes
  // 0000000000000abc) and a name with a blank in it.
  list.statuses.insert("Zobrin style.css", Status{0, 1766869200000000001, 0xabc});
  list.statuses.insert("Gone.html", Status{5, 1766869200000000002, 1});  // names no file: not written
  return list;
}

}  // namespace

void OutputManifestTest::statusesFollowTheLinesOfBefore() {
  QTemporaryDir folder;
  Sample().Write(FileLocation(folder.path()));
  QCOMPARE(ListText(folder), QByteArray("Zobrin output\n"
                                        "owner: source Shapes\n"
                                        "file: index.html\n"
                                        "file: Circle.Overlaps.html\n"
                                        "file: Zobrin style.css\n"
                                        "folder: Drawing\n"
                                        "status: 2214 1766869200123456789 9e3779b97f4a7c15 index.html\n"
                                        "status: 0 1766869200000000001 0000000000000abc Zobrin style.css\n"));
}

void OutputManifestTest::statusesAreReadBack() {
  QTemporaryDir folder;
  const OutputManifest written = Sample();
  written.Write(FileLocation(folder.path()));
  const std::optional<OutputManifest> read = OutputManifest::Read(FileLocation(folder.path()));
  QVERIFY(read);
  QCOMPARE(read->owner, written.owner);
  QCOMPARE(read->files, written.files);
  QCOMPARE(read->folders, written.folders);
  // Three statuses went in, but the one for "Gone.html" was dropped on writing.
  QCOMPARE(read->statuses.size(), 2);
  QCOMPARE(read->statuses.value("index.html"), written.statuses.value("index.html"));
  QCOMPARE(read->statuses.value("Zobrin style.css"), written.statuses.value("Zobrin style.css"));
  // The list was written just now, after the times its statuses tell.
  QVERIFY(read->modified > 1766869200123456789);
  QVERIFY(read->Trusts(read->statuses.value("index.html")));
  // Size and digest are those of the status trusted above, so the time alone decides: one equal to
  // the list's own is refused, and so is zero below.
  QVERIFY(!read->Trusts(Status{2214, read->modified, 0x9e3779b97f4a7c15}));
  QVERIFY(!read->Trusts(Status{2214, 0, 0x9e3779b97f4a7c15}));
}

void OutputManifestTest::unreadableStatusLinesAreIgnored_data() {
  QTest::addColumn<QByteArray>("line");
  QTest::newRow("a size that is no number") << QByteArray("status: x 1766869200 1 index.html");
  QTest::newRow("a negative size") << QByteArray("status: -1 1766869200 1 index.html");
  QTest::newRow("a time that is no number") << QByteArray("status: 1 soon 1 index.html");
  QTest::newRow("a digest that is no hexadecimal number") << QByteArray("status: 1 1766869200 xyz index.html");
  // Split at the blanks, "index.html" lands in the digest's place and no name is left.
  QTest::newRow("a field missing") << QByteArray("status: 1 1766869200 index.html");
  QTest::newRow("no name") << QByteArray("status: 1 1766869200 1 ");
  QTest::newRow("a path for a name") << QByteArray("status: 1 1766869200 1 ../index.html");
  // The second blank leaves the time's field empty; blanks are not run together, or this line
  // would read as a good one.
  QTest::newRow("two blanks") << QByteArray("status: 1  1766869200 1 index.html");
}

void OutputManifestTest::unreadableStatusLinesAreIgnored() {
  QFETCH(QByteArray, line);
  QTemporaryDir folder;
  // The line under test stands before a good one, which shows that reading goes on after it.
  QVERIFY(WriteListText(folder, "Zobrin output\nowner: source Shapes\nfile: index.html\n" + line +
                                    "\nstatus: 7 1766869200 ff Circle.html\n"));
  const std::optional<OutputManifest> read = OutputManifest::Read(FileLocation(folder.path()));
  QVERIFY(read);
  QCOMPARE(read->files, QStringList({"index.html"}));
  // Circle.html has no "file:" line, yet its status is read; only writing ties statuses to the
  // listed files.
  QCOMPARE(read->statuses.keys(), QStringList({"Circle.html"}));
  QCOMPARE(read->statuses.value("Circle.html"), Status({7, 1766869200, 0xff}));
}

ZOB_REGISTER_TEST(OutputManifestTest)

#include "tst_OutputManifest.moc"
