/*
 * Runs two block searches over the same texts and requires equal results. byPattern and byScanner
 * each walk a text from a given offset, resume at the end of the block just found, and write each
 * block as tag|body|end, so one list comparison covers tag, body and position. The data slot
 * supplies three rows, each a whole list of texts: the fixture files, mutants made from them, and
 * random strings of pieces. The random generators have fixed seeds, so their number sequences
 * repeat from run to run.
 */
#include "support/TestRegistry.h"

#include "model/ItemFileBlocks.h"

#include <QDirIterator>
#include <QFile>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QtTest>

// The block search of the item-file reader against the regular expression
// it stands in for: the same blocks, tags, bodies and ends, searched from the
// same places, on every item file of the fixture projects, on mutants of
// them (lines lost, doubled, swapped, misspelt; stray closes; cut short) and
// on random texts made of the pieces blocks are made of.
class BlockSearchTest : public QObject {
  Q_OBJECT

 private slots:
  void findsWhatThePatternFinds_data();
  void findsWhatThePatternFinds();
};

namespace {

QStringList byPattern(const QString& text, qsizetype from) {
  // The tag ends at a line feed or a comma, and the body at the first close that repeats the tag
  // in either letter case. The close only has to begin with the tag: in "#tag Meth\nx#tag
  // EndMethod" the tag is Meth, the body x and the end 23, just before "od". An empty tag is
  // closed by any "#tag End".
  static const QRegularExpression pattern(
      QStringLiteral("^\\s*?#tag\\s*?(\\S*?)(?:\\n| *,)(.*?)#tag End\\1"),
      QRegularExpression::CaseInsensitiveOption | QRegularExpression::MultilineOption |
          QRegularExpression::DotMatchesEverythingOption);
  QStringList found;
  while (true) {
    const QRegularExpressionMatch match = pattern.match(text, from);
    // An invalid match means the regular expression engine failed, not that no block is left. The
    // returned text has no bars, so it can't equal a scanner result and the comparison fails
    // visibly.
    if (!match.isValid()) return {QStringLiteral("the pattern gave up")};
    if (!match.hasMatch()) break;
    found.append(match.captured(1) + u'|' + match.captured(2) + u'|' + QString::number(match.capturedEnd(0)));
    from = match.capturedEnd(0);
  }
  return found;
}

QStringList byScanner(const QString& text, qsizetype from) {
  const ItemFileBlocks blocks(text);
  QStringList found;
  while (const std::optional<ItemFileBlocks::Block> block = blocks.Next(from)) {
    found.append(block->tag + u'|' + block->body + u'|' + QString::number(block->end));
    from = block->end;
  }
  return found;
}

QString pick(QRandomGenerator& random, const QStringList& from) { return from.at(random.bounded(from.size())); }

// "Ev,ent" puts a comma inside a word, where the tag is cut to "Ev"; "\r" and "\v" are white space
// that doesn't end a tag.
const QStringList kPieces = {"#tag",   "#TAG",      "#tag End", "#tag end", " ",     "  ",     "\t",     "\n",
                             "\n\n",   ",",         " ,",       "  ,",      "Method", "method", "Note",   "End",
                             "EndMethod", "Meth",   "Method,",  "\r",       "\v",    "x",      "#tag Note", "Ev,ent",
                             // tags longer than the close index is deep
                             QString(70, u'L'), QString(66, u'L') + ",", QString(68, u'l')};

// One to four changes of the kinds a hand-edited or damaged file shows.
QString mutant(const QString& original, QRandomGenerator& random) {
  QStringList lines = original.split(u'\n');
  const int changes = 1 + random.bounded(4);
  for (int c = 0; c < changes && !lines.isEmpty(); ++c) {
    const int line = random.bounded(int(lines.size()));
    switch (random.bounded(9)) {
      case 0: lines.removeAt(line); break;
      case 1: lines.insert(line, lines.at(line)); break;
      case 2:
        lines.insert(line, "\t#tag End" + pick(random, {"Method", "Note", "Property", "Meth", "", "Event"}));
        break;
      case 3: {
        // Overwrites the first or second letter after "#tag ", so "#tag Method" becomes "#tag
        // zethod" or "#tag Mzthod". The length check keeps both positions inside the line.
        const qsizetype tag = lines.at(line).indexOf("#tag", 0, Qt::CaseInsensitive);
        if (tag >= 0 && tag + 6 < lines.at(line).size()) lines[line][tag + 5 + random.bounded(2)] = u'z';
        break;
      }
      case 4: lines.swapItemsAt(line, random.bounded(int(lines.size()))); break;
      case 5: lines[line] = random.bounded(2) ? lines.at(line).toUpper() : lines.at(line).toLower(); break;
      case 6: lines[line].replace(", ", random.bounded(2) ? QStringLiteral("  , ") : QStringLiteral("\n")); break;
      case 7: lines = lines.mid(0, line); break;
      default: lines[line].insert(random.bounded(int(lines.at(line).size()) + 1), pick(random, kPieces)); break;
    }
  }
  return lines.join(u'\n');
}

QString pieces(QRandomGenerator& random) {
  QString text;
  const int count = 5 + random.bounded(40);
  for (int i = 0; i < count; ++i) text += pick(random, kPieces);
  return text;
}

}  // namespace

void BlockSearchTest::findsWhatThePatternFinds_data() {
  QTest::addColumn<QStringList>("texts");

  QDirIterator files(ZOBRIN_FIXTURES_DIR, {"*.xojo_code", "*.xojo_window", "*.xojo_menu"}, QDir::Files,
                     QDirIterator::Subdirectories);
  QStringList fixtureTexts;
  while (files.hasNext()) {
    QFile file(files.next());
    QVERIFY(file.open(QIODevice::ReadOnly));
    // A tag directly followed by "\r\n" would open no block for the pattern, so line ends are
    // reduced to "\n" first.
    fixtureTexts.append(QString::fromUtf8(file.readAll()).replace("\r\n", "\n"));
  }
  // Fails early if the fixtures are not found, rather than comparing nothing.
  QVERIFY(fixtureTexts.size() > 30);
  QTest::newRow("fixture item files") << fixtureTexts;

  QRandomGenerator random(16);
  QStringList mutants;
  for (const QString& text : fixtureTexts)
    for (int i = 0; i < 40; ++i) mutants.append(mutant(text, random));
  QTest::newRow("mutants of them") << mutants;

  QStringList made;
  for (int i = 0; i < 3000; ++i) made.append(pieces(random));
  QTest::newRow("texts of block pieces") << made;
}

void BlockSearchTest::findsWhatThePatternFinds() {
  QFETCH(QStringList, texts);
  QRandomGenerator random(7);
  int blocks = 0;
  for (const QString& text : texts) {
    // From the start, and from a few other places, line starts or not.
    QList<qsizetype> starts = {0};
    for (int i = 0; i < 3 && !text.isEmpty(); ++i) starts.append(random.bounded(int(text.size())));
    for (const qsizetype from : starts) {
      const QStringList expected = byPattern(text, from);
      const QStringList actual = byScanner(text, from);
      // Printed before QCOMPARE, which leaves the function on a difference. Percent encoding keeps
      // line feeds and tabs visible on one line; spaces stay readable.
      if (actual != expected)
        qWarning().noquote() << "from" << from << "in" << QString(text).toUtf8().toPercentEncoding(" ");
      QCOMPARE(actual, expected);
      blocks += int(expected.size());
    }
  }
  // Two searches that both find nothing agree as well, so at least one block must have turned up
  // in the row.
  QVERIFY(blocks > 0);
}

ZOB_REGISTER_TEST(BlockSearchTest)
#include "tst_BlockSearch.moc"
