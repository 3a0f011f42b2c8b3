/*
 * Checks zobTemplateSet in memory, without touching a disk. Texts are handed to a set through its
 * constructor and its Add and Set methods, and the tests then read back the contents, the format
 * version and the mismatch flag. The first template text stored fixes the version and each later
 * one is compared with it, so the order of the calls matters. Names are matched without regard to
 * case, and the first entry of a name is kept.
 */
#include "support/TestRegistry.h"
#include "templates/zobTemplateSet.h"

#include <QtTest>

namespace {

// The number is not checked, which lets the rows below build malformed markers such as
// marker("2.0") or marker("").
QByteArray marker(const QByteArray& number) { return "<!--ZOB-Template-File-Format-Version-" + number + "-->"; }

}  // namespace

class TemplateSetTest : public QObject {
  Q_OBJECT

 private slots:
  void versionMarker_data();
  void versionMarker();
  void firstTextFixesTheVersion();
  void mismatchIsNeverCleared();
  void onlyStoredTemplatesAreExamined();
  void firstEntryOfANameStays_data();
  void firstEntryOfANameStays();
  void absentNames();
};

// A marker counts only if its number is made of digits alone and fits in 64 bits. Any other text
// is treated as having no marker, which means version 1.
void TemplateSetTest::versionMarker_data() {
  QTest::addColumn<QByteArray>("text");
  QTest::addColumn<qint64>("version");

  QTest::newRow("no marker") << QByteArray("<html></html>") << qint64(1);
  QTest::newRow("marker 1") << marker("1") << qint64(1);
  QTest::newRow("marker 2 inside text") << "<p>" + marker("2") + "</p>" << qint64(2);
  QTest::newRow("lower case") << QByteArray("<!--zob-template-file-format-version-3-->") << qint64(3);
  QTest::newRow("blanks and line breaks")
      << QByteArray("<!-- \r\n\tZOB-Template-File-Format-Version-2 \n -->") << qint64(2);
  QTest::newRow("leading zeros") << marker("007") << qint64(7);
  // Zero is not accepted as a version and falls back to 1, so 0 stays free to mean that no
  // template has been stored yet.
  QTest::newRow("all zeros") << marker("000") << qint64(1);
  // This is 2 to the power of 62, below the qint64 maximum of 9223372036854775807. The 20 nines in
  // the next row exceed it and must not wrap around to some other number.
  QTest::newRow("large, in range") << marker("4611686018427387904") << qint64(4611686018427387904LL);
  QTest::newRow("beyond 64 bits") << marker("99999999999999999999") << qint64(1);
  QTest::newRow("far beyond 64 bits") << marker(QByteArray(400, '9')) << qint64(1);
  QTest::newRow("no digits") << marker("") << qint64(1);
  QTest::newRow("sign") << marker("+2") << qint64(1);
  QTest::newRow("decimal point") << marker("2.0") << qint64(1);
  QTest::newRow("letter after digits") << marker("2x") << qint64(1);
  QTest::newRow("first of two counts") << marker("3") + marker("2") << qint64(3);
  // The search does not give up at a malformed marker: "2.5" is passed over and the 4 behind it is
  // used.
  QTest::newRow("first that matches counts") << marker("2.5") + "\n" + marker("4") << qint64(4);
}

void TemplateSetTest::versionMarker() {
  QFETCH(QByteArray, text);
  QFETCH(qint64, version);
  // The constructor examines the main text too; no setter call is needed for the version to be
  // known.
  const zobTemplateSet set("S", text);
  QCOMPARE(set.TemplateFileFormatVersion(), version);
  QVERIFY(!set.MismatchedTemplateFileFormatVersion());
}

void TemplateSetTest::firstTextFixesTheVersion() {
  zobTemplateSet set("S");
  // No template text has been stored so far, and 0 says so.
  QCOMPARE(set.TemplateFileFormatVersion(), qint64(0));
  set.AddSubPageTemplate("Class", marker("3"));
  QCOMPARE(set.TemplateFileFormatVersion(), qint64(3));
  // A text without a marker counts as version 1, which disagrees with the 3 already fixed. The set
  // keeps the 3 and raises the flag, but still stores the text; refusing such a set is left to the
  // caller.
  set.SetMainPageTemplateContents("no marker");
  QCOMPARE(set.TemplateFileFormatVersion(), qint64(3));
  QVERIFY(set.MismatchedTemplateFileFormatVersion());
  QCOMPARE(set.MainTemplateContents(), QByteArray("no marker"));

  // Texts without markers and with marker 1 agree.
  zobTemplateSet plain("P", "main");
  plain.AddSubPageTemplate("Element", "sub");
  plain.AddSubPageTemplate("SubElement", marker("1"));
  plain.SetMultiSourceIndexContents("index");
  QCOMPARE(plain.TemplateFileFormatVersion(), qint64(1));
  QVERIFY(!plain.MismatchedTemplateFileFormatVersion());
}

void TemplateSetTest::mismatchIsNeverCleared() {
  zobTemplateSet set("S", marker("2"));
  set.AddSubPageTemplate("Element", "no marker");
  QVERIFY(set.MismatchedTemplateFileFormatVersion());
  // The versions arrive as 2, 1, 2. A later match does not undo the earlier conflict, so the flag
  // can be read once after all texts are added.
  set.AddSubPageTemplate("SubElement", marker("2"));
  QVERIFY(set.MismatchedTemplateFileFormatVersion());
  QCOMPARE(set.TemplateFileFormatVersion(), qint64(2));

  zobTemplateSet withIndex("I", marker("2"));
  withIndex.SetMultiSourceIndexContents("multi without marker");
  QVERIFY(withIndex.MismatchedTemplateFileFormatVersion());
  QCOMPARE(withIndex.MultiSourceIndexContents(), QByteArray("multi without marker"));
}

// Only the texts "main" and "sub" count towards the version here, and both are version 1. The
// markers with a 5 sit in a style, an auxiliary file and a sub-page that is not kept.
void TemplateSetTest::onlyStoredTemplatesAreExamined() {
  zobTemplateSet set("S", "main");
  set.AddStyle("Print", marker("5"));
  set.AddAuxFile("a.js", marker("5"));
  set.AddSubPageTemplate("Element", "sub");
  set.AddSubPageTemplate("ELEMENT", marker("5"));  // dropped as a duplicate
  QCOMPARE(set.TemplateFileFormatVersion(), qint64(1));
  QVERIFY(!set.MismatchedTemplateFileFormatVersion());
}

void TemplateSetTest::firstEntryOfANameStays_data() {
  QTest::addColumn<QString>("kind");
  QTest::newRow("style") << "style";
  QTest::newRow("sub-page template") << "sub-page";
}

void TemplateSetTest::firstEntryOfANameStays() {
  QFETCH(QString, kind);
  zobTemplateSet set("S", "main");
  const bool style = kind == "style";
  // Styles and sub-pages follow the same rules, so these lambdas choose the dictionary by row and
  // the checks below are written once.
  const auto add = [&](const QString& name, const QByteArray& text) {
    style ? set.AddStyle(name, text) : set.AddSubPageTemplate(name, text);
  };
  const auto contents = [&](const QString& name) {
    return style ? set.StyleContents(name) : set.SubPageTemplateContents(name);
  };
  const auto has = [&](const QString& name) { return style ? set.HasStyle(name) : set.HasSubPageTemplate(name); };

  add("Print", "first");
  add("PRINT", "second");
  add("print", "third");
  add("Other", "other");
  QCOMPARE(contents("print"), QByteArray("first"));
  QCOMPARE(contents("PRINT"), QByteArray("first"));
  QVERIFY(has("pRiNt"));
  // Four additions make two styles, because the three spellings of "Print" share one entry.
  if (style) QCOMPARE(set.CountStyles(), qint64(2));
  // The kept spelling shows where names are listed and written; see the
  // export test for all three dictionaries.
}

// Asking for something absent gives empty contents, not an error. Empty contents alone therefore
// do not prove that an entry is missing; the Has methods tell that.
void TemplateSetTest::absentNames() {
  zobTemplateSet set("Name");
  QCOMPARE(set.Name(), QString("Name"));
  QVERIFY(set.MainTemplateContents().isEmpty());
  QVERIFY(set.MultiSourceIndexContents().isEmpty());
  QVERIFY(set.StyleContents("none").isEmpty());
  QVERIFY(set.SubPageTemplateContents("none").isEmpty());
  QVERIFY(!set.HasStyle("none"));
  QVERIFY(!set.HasSubPageTemplate("none"));
  QCOMPARE(set.CountStyles(), qint64(0));
  QVERIFY(!set.MismatchedTemplateFileFormatVersion());
}

ZOB_REGISTER_TEST(TemplateSetTest)
#include "tst_TemplateSet.moc"
