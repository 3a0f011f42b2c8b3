#include "support/TestRegistry.h"
#include "ModelTestSupport.h"

#include "model/rbMethod.h"

#include <QtTest>

namespace {

// A class read from its item file, whose stored note and sections a test
// may look at.
class ReadClass : public TestClass {
 public:
  QString note() const { return pNote; }
  // Key and text of every section, in order.
  QStringList sections() const {
    QStringList result;
    for (const QString& key : pNoteSections->keys()) result << key << pNoteSections->value(key);
    return result;
  }
};

std::shared_ptr<ReadClass> readClass(const QString& body) {
  auto element = std::make_shared<ReadClass>();
  element->ReadItemFile(16, 0, QString(),
                        "#tag Class\nProtected Class Router\n" + body + "End Class\n#tag EndClass\n");
  return element;
}

QString noteBlock(const QString& name, const QString& text) {
  return "\t#tag Note, Name = " + name + "\n" + text + "\t#tag EndNote\n";
}

}  // namespace

// The notes of an element's item file that carry no documentation mark:
// kept after the element's own note, each a section named after the note,
// and no part of whether the element is documented.
class UnmarkedNotesTest : public QObject {
  Q_OBJECT

 private slots:
  void sectionsAfterTheOwnNote_data();
  void sectionsAfterTheOwnNote();
  void noteWithAMemberKeyDocumentsNoMember();
};

void UnmarkedNotesTest::sectionsAfterTheOwnNote_data() {
  QTest::addColumn<QString>("body");
  QTest::addColumn<QString>("note");
  QTest::addColumn<QStringList>("sections");  // key, text, key, text ... in order
  QTest::addColumn<bool>("documented");

  const QString own = noteBlock("]", "\t\tThe router.\n\t\t[ZOB:SECTION:History]\n\t\tWritten in 2020.\n");
  const QString about = noteBlock("About", "\t\tRoutes requests.\n");
  const QString status = noteBlock("Status", "\t\tStable.\n");

  QTest::newRow("own note, its section, two notes")
      << own + about + status
      << "The router.\n[ZOB:SECTION:History]\nWritten in 2020.\n[ZOB:NOTE:About]\nRoutes requests.\n"
         "[ZOB:NOTE:Status]\nStable."
      << QStringList{"", "The router.\n", "SECTION:History", "Written in 2020.", "SECTION:About",
                     "Routes requests.", "SECTION:Status", "Stable."}
      << true;
  // The notes stand after the own note wherever their blocks stand.
  QTest::newRow("notes before the own note")
      << about + noteBlock("]", "\t\tThe router.\n") << "The router.\n[ZOB:NOTE:About]\nRoutes requests."
      << QStringList{"", "The router.", "SECTION:About", "Routes requests."} << true;
  QTest::newRow("notes alone") << about << "[ZOB:NOTE:About]\nRoutes requests."
                               << QStringList{"", "", "SECTION:About", "Routes requests."} << false;
  QTest::newRow("own note of one blank") << noteBlock("]", " \n") + about
                                         << " \n[ZOB:NOTE:About]\nRoutes requests."
                                         << QStringList{"", " ", "SECTION:About", "Routes requests."} << true;
  QTest::newRow("two blocks of one name") << about + noteBlock("about", "\t\tAnd answers.\n")
                                          << "[ZOB:NOTE:About]\nRoutes requests.\nAnd answers."
                                          << QStringList{"", "", "SECTION:About", "Routes requests.\nAnd answers."}
                                          << false;
  // A section of the own note keeps its text and gains the note's.
  QTest::newRow("the own note has a section of that name")
      << noteBlock("]", "\t\t[ZOB:SECTION:About]\n\t\tOwn words.\n") + about
      << "[ZOB:SECTION:About]\nOwn words.\n[ZOB:NOTE:About]\nRoutes requests."
      << QStringList{"", "", "SECTION:About", "Own words.\nRoutes requests."} << true;
  QTest::newRow("a note without text") << own + noteBlock("Empty", "\t\t\n")
                                       << "The router.\n[ZOB:SECTION:History]\nWritten in 2020."
                                       << QStringList{"", "The router.\n", "SECTION:History", "Written in 2020."}
                                       << true;
  QTest::newRow("a bracket in the name") << noteBlock("[Draft]", "\t\tNot yet.\n") << "[ZOB:NOTE:[Draft]\nNot yet."
                                         << QStringList{"", "", "SECTION:[Draft", "Not yet."} << false;
  QTest::newRow("a marked note that documents nothing stays out")
      << noteBlock("]Two Words", "\t\tLost.\n") << "" << QStringList{"", ""} << false;
  // «#tag Note, Name = About, Description = ...»: "Routes requests." leads.
  QTest::newRow("description on the note's tag line")
      << noteBlock("About, Description = 526F757465732072657175657374732E", "\t\tWritten for tests.\n")
      << "[ZOB:NOTE:About]\nRoutes requests.\n\nWritten for tests."
      << QStringList{"", "", "SECTION:About", "Routes requests.\n\nWritten for tests."} << false;
}

void UnmarkedNotesTest::sectionsAfterTheOwnNote() {
  QFETCH(QString, body);
  const auto element = readClass(body);
  QTEST(element->note(), "note");
  // As the element is built from its stored row.
  element->ExtractNoteSections();
  QTEST(element->sections(), "sections");
  QTEST(element->HasDocs(), "documented");
}

// A note named like a member's key but without the mark is a section, not
// that member's documentation.
void UnmarkedNotesTest::noteWithAMemberKeyDocumentsNoMember() {
  const auto element = readClass("\t#tag Method, Flags = &h0\n\t\tSub Run()\n\t\tEnd Sub\n\t#tag EndMethod\n" +
                                 noteBlock("M:Run", "\t\tNot the method's.\n"));
  QCOMPARE(element->CountMethods(), qint64(1));
  QVERIFY(!element->GetMethod(1)->HasNote());
  QCOMPARE(element->note(), QString("[ZOB:NOTE:M:Run]\nNot the method's."));
}

ZOB_REGISTER_TEST(UnmarkedNotesTest)

#include "tst_UnmarkedNotes.moc"
