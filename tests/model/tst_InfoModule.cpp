/*
 * Checks how an info module turns the notes of its source into pages, and how an empty module and
 * a single page stored in a row present themselves. Reading the file gathers the pages in the
 * order of their first appearance, and notes whose names match without regard to case are merged.
 */
#include "support/TestRegistry.h"
#include "ModelTestSupport.h"

#include "model/rbNote.h"
#include "elements/zobInfoModule.h"
#include "elements/zobInfoModuleDoc.h"

#include <QtTest>

// The info module in memory: its pages come from every note of its file.
class InfoModuleTest : public QObject {
  Q_OBJECT

 private slots:
  void pagesFromNotes();
  void emptyInfoModule();
  void storedPage();
};

void InfoModuleTest::pagesFromNotes() {
  auto module = std::make_shared<Open<zobInfoModule>>();
  module->ReadItemFile(5, 0, QString(),
                       "#tag Module\nProtected Module zob_Info\n"
                       "\t#tag Note, Name = zob_Fields\n\t\tVersion=1.0\n\t\tAuthor=Someone\n\t#tag EndNote\n\n"
                       "\t#tag Note, Name = About\n\t\tFirst part.\n\t#tag EndNote\n\n"
                       "\t#tag Method, Flags = &h0\n\t\tSub Unused()\n\t#tag EndMethod\n"
                       "\t#tag Note, Name = ABOUT\n\t\tSecond part.\n\t#tag EndNote\n"
                       "End Module\n#tag EndModule\n");
  QCOMPARE(module->GetName(), QString("zob_Info"));
  // The source has three notes and a method. The two About notes merge and the method gives no
  // page, so two pages remain.
  QCOMPARE(module->CountPages(), qint64(2));
  const auto fields = module->Pages().at(0);
  QCOMPARE(fields->GetName(), QString("zob_Fields"));
  // The tabs that indent a note in the source are not part of the page text.
  QCOMPARE(fields->GetValue(), QString("Version=1.0\nAuthor=Someone"));
  // Names that differ only in case are one page, in the first one's place.
  const auto about = module->Pages().at(1);
  QCOMPARE(about->GetName(), QString("About"));
  QCOMPARE(about->GetValue(), QString("First part.\nSecond part."));
  // The module documents nothing itself.
  QCOMPARE(module->note(), QString());
}

void InfoModuleTest::emptyInfoModule() {
  // The empty module has the usual name and type code without any file being read.
  const auto module = zobInfoModule::CreateEmpty();
  QCOMPARE(module->GetName(), QString("zob_Info"));
  QCOMPARE(module->GetTypeID(), qint64(3));
  QCOMPARE(module->CountPages(), qint64(0));
  QCOMPARE(module->GetObjID(), qint64(0));
}

void InfoModuleTest::storedPage() {
  // The second number is the page's type, and 7 is reported by the name "Note".
  const zobInfoModuleDoc page(12, 7, "About", "Text");
  QCOMPARE(page.Name(), QString("About"));
  QCOMPARE(page.Contents(), QString("Text"));
  QCOMPARE(page.Type(), qint64(7));
  QCOMPARE(page.TypeName(), QString("Note"));
}

ZOB_REGISTER_TEST(InfoModuleTest)
#include "tst_InfoModule.moc"
