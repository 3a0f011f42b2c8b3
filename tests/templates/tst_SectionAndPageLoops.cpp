#include "LoopTestItems.h"
#include "TemplateRunSupport.h"
#include "pages/DocSetSourceContents.h"
#include "markdown/mmd.h"
#include "support/TestRegistry.h"

#include <QtTest>

namespace {

class SectionedClass : public LoopClass {
 public:
  explicit SectionedClass(const QString& note) : LoopClass(1, "Host") {
    // The note has to be in place before ExtractNoteSections, which is given no text of its own.
    pNote = note;
    ExtractNoteSections();
  }
};

// Each pass as [name|unmarked flag|text lines joined by "/"].
const QString kSectionPass =
    "[<!--ZOB:ITEM_DATA:SECTION_NAME-->|<!--ZOB:ITEM_DATA:UNMARKED_NOTE-->|<!--ZOB:LOOP:NOTELINES-->"
    "<!--ZOB:ITEM_DATA:NOTELINE-->/<!--ZOB:ENDLOOP:NOTELINES-->]";
const QString kPagePass =
    "[<!--ZOB:ITEM_DATA:PAGE_NAME-->|<!--ZOB:LOOP:NOTELINES--><!--ZOB:ITEM_DATA:NOTELINE-->/"
    "<!--ZOB:ENDLOOP:NOTELINES-->]";

// The whole name goes into both markers, so for "INFO_PAGES:EXCEPT(summary,Overview)" the end
// marker repeats the EXCEPT list too.
QString Loop(const QString& name, const QString& body) {
  return "<!--ZOB:LOOP:" + name + "-->" + body + "<!--ZOB:ENDLOOP:" + name + "-->";
}

QString Render(const QString& text, const rbCore* item, const DocSetSourceContents& contents) {
  StandInBuild build;
  ItemInfo info;
  // A value from outside the loop is planted under a name that the section passes set themselves.
  // If a pass overwrites or removes it for good, Render returns a prefixed text that cannot equal
  // the expected page, so each row using Render checks this.
  info.insert("SECTION_NAME", "outer");
  const QString page = Parse(text)->ProcessSubnodes(item, &contents, 0, info, nullptr, build);
  // The pass's entries are put back afterwards.
  return info.value("SECTION_NAME") == "outer" ? page : "entries left behind: " + page;
}

}  // namespace

class SectionAndPageLoopsTest : public QObject {
  Q_OBJECT

 private slots:
  void noteSections_data();
  void noteSections();
  void sectionTextAsMarkdown();
  void infoPages_data();
  void infoPages();
};

void SectionAndPageLoopsTest::noteSections_data() {
  QTest::addColumn<QString>("note");
  QTest::addColumn<QString>("loop");
  QTest::addColumn<QString>("page");
  const QString all = "NOTE_SECTIONS";
  QTest::newRow("no sections") << "Just the note." << all << "";
  QTest::newRow("no note") << "" << all << "";
  // A section ends with the line feed before the next marker, as a
  // NOTELINES[name] loop reads it.
  QTest::newRow("own sections, in note order")
      << "Main\n[ZOB:SECTION:History]\nOld\nolder\n[ZOB:SECTION:Usage]\nUse it" << all
      << "[History||Old/older//][Usage||Use it/]";
  // The flag reads "1" for text under a ZOB:NOTE marker and is empty for text under ZOB:SECTION.
  QTest::newRow("unmarked notes only, in their order")
      << "Main\n[ZOB:NOTE:Status]\nStable\n[ZOB:NOTE:About]\nWritten" << all
      << "[Status|1|Stable/][About|1|Written/]";
  QTest::newRow("unmarked notes without an own note")
      << "[ZOB:NOTE:About]\nWritten" << all << "[About|1|Written/]";
  // A section followed by a ZOB:NOTE marker has no empty last line: "Old/" here, against
  // "Old/older//" where another ZOB:SECTION marker follows.
  QTest::newRow("own sections first, then the unmarked notes")
      << "Main\n[ZOB:SECTION:History]\nOld\n[ZOB:NOTE:About]\nWritten\n[ZOB:NOTE:Status]\nStable" << all
      << "[History||Old/][About|1|Written/][Status|1|Stable/]";
  // The names match without regard to case, the own section's spelling stays, and the joined text
  // yields a single pass without the flag.
  QTest::newRow("an unmarked note joining an own section of its name is the own section")
      << "Main\n[ZOB:SECTION:History]\nOld\n[ZOB:NOTE:history]\nNewer" << all << "[History||Old/Newer/]";
  QTest::newRow("markers of other kinds are no sections")
      << "Main\n[ZOB:COMPONENT:Red]\nA colour\n[ZOB:SECTION:]\nnameless" << all << "";
  // The blank after the comma in the list is not part of the name, so "see also" still leaves out
  // "See Also".
  QTest::newRow("names passed by, without regard to case")
      << "[ZOB:SECTION:Usage]\nU\n[ZOB:SECTION:History]\nH\n[ZOB:NOTE:See Also]\nS"
      << "NOTE_SECTIONS:EXCEPT(usage, see also)" << "[History||H/]";
  // A note that already contains "&amp;" must read "&amp;amp;". Plain "&amp;" would mean it was
  // taken for markup, and a further "amp;" that it was escaped twice.
  QTest::newRow("names and texts escaped once")
      << "[ZOB:SECTION:A&B <i>]\n\"x\" & <b>y</b>\n[ZOB:NOTE:Q's]\n&amp;" << all
      << "[A&amp;B &lt;i&gt;||&quot;x&quot; &amp; &lt;b&gt;y&lt;/b&gt;/][Q&apos;s|1|&amp;amp;/]";
}

void SectionAndPageLoopsTest::noteSections() {
  QFETCH(QString, note);
  QFETCH(QString, loop);
  QFETCH(QString, page);
  const SectionedClass element(note);
  const DocSetSourceContents contents(nullptr, 1, 1, "P", "", "");
  QCOMPARE(Render(Loop(loop, kSectionPass), &element, contents), page);
}

// The Markdown form of a section converts its own text only, and the
// converter's markup stays markup.
void SectionAndPageLoopsTest::sectionTextAsMarkdown() {
  RecordingConverter converter;
  // The hook works with a pointer to the converter, so the converter is declared first and
  // outlives it.
  mmd::ScopedConversionHook hook(&converter);
  const SectionedClass element("Main\n[ZOB:SECTION:History]\n*Old* & new\n[ZOB:NOTE:About]\n  ");
  const DocSetSourceContents contents(nullptr, 1, 1, "P", "", "");
  // The "&" arrives unescaped, both in the converter and on the page. The About note holds only
  // blanks: its pass still runs, but prints nothing.
  QCOMPARE(Render(Loop("NOTE_SECTIONS", "[<!--ZOB:ITEM_DATA:MMD_NOTE-->]"), &element, contents),
           "[<md>\n*Old* & new</md>][]");
  // A single recorded text shows that neither "Main" nor the blank note reached the converter.
  QCOMPARE(converter.texts, QStringList{"\n*Old* & new"});
}

void SectionAndPageLoopsTest::infoPages_data() {
  QTest::addColumn<QStringList>("notes");  // name, text, name, text ...
  QTest::addColumn<QString>("loop");
  QTest::addColumn<QString>("page");
  const QString all = "INFO_PAGES";
  QTest::newRow("no info module") << QStringList{} << all << "";
  QTest::newRow("the fields document alone") << QStringList{"zob_Fields", "ProjectName=P"} << all << "";
  // The fields document is recognised in any case, "ZOB_FIELDS" here and "zob_Fields" above, and
  // gets no pass.
  QTest::newRow("pages in the project's order, the fields left out")
      << QStringList{"Summary", "Short", "ZOB_FIELDS", "Version=1", "Release Notes", "One\nTwo"} << all
      << "[Summary|Short/][Release Notes|One/Two/]";
  QTest::newRow("the first page of a name wins")
      << QStringList{"Changes", "first", "changes", "second"} << all << "[Changes|first/]";
  QTest::newRow("names passed by")
      << QStringList{"Summary", "S", "Overview", "O", "Release Notes", "R"} << "INFO_PAGES:EXCEPT(summary,Overview)"
      << "[Release Notes|R/]";
  QTest::newRow("names and texts escaped once")
      << QStringList{"Q&A <1>", "\"x\" & <b>y</b>"} << all << "[Q&amp;A &lt;1&gt;|&quot;x&quot; &amp; &lt;b&gt;y&lt;/b&gt;/]";
}

void SectionAndPageLoopsTest::infoPages() {
  QFETCH(QStringList, notes);
  QFETCH(QString, loop);
  QFETCH(QString, page);
  DocSetSourceContents contents(nullptr, 1, 1, "P", "", "");
  // Takes two entries at a time. The bound i + 1 keeps an empty list, or a last name without text,
  // from being read past its end.
  for (qsizetype i = 0; i + 1 < notes.size(); i += 2) contents.AddInfoNote(notes[i], notes[i + 1]);
  const QString text = Loop(loop, kPagePass);
  // Without an item the pages can come only from the contents.
  QCOMPARE(Render(text, nullptr, contents), page);
  // An element's page lists the same pages.
  const SectionedClass element("Main");
  QCOMPARE(Render(text, &element, contents), page);
}

ZOB_REGISTER_TEST(SectionAndPageLoopsTest)
#include "tst_SectionAndPageLoops.moc"
