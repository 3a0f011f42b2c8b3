// What a custom template set brings into a build through symbolic links:
// only regular files inside the set's own folder reach the output.
#include "docbuild/DocBuildTestSupport.h"
#include "support/DocBuildFixture.h"
#include "support/TestRegistry.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace DocBuildTestSupport;

// Both tests work alike: a row names one link and its target, layOutSetWithLink builds the set
// around it and loads it, and the test looks at the result. One test builds documentation and
// looks through the output for what the link leads to; the other only asks whether the set was
// loaded at all.
class TemplateSetLinksTest : public QObject {
  Q_OBJECT

 private slots:
  // Runs before each data row. The folder belongs to the test object and is shared by all rows, so
  // layOutSetWithLink clears the set itself.
  void init() { QVERIFY(place.isValid()); }
  void cleanupTestCase() { UseTestTemplates(); }

  void onlyFilesInsideTheSetAreCopied_data();
  void onlyFilesInsideTheSetAreCopied();
  void setWhoseTemplatesLeadOutIsNotLoaded_data();
  void setWhoseTemplatesLeadOutIsNotLoaded();

 private:
  // Lays out custom/Linked, a copy of the LinkTest set, and a file outside
  // it, then makes the link in the set and loads the custom sets.
  void layOutSetWithLink(const QString& linkName, const QString& target);
  QString setFolder() const { return place.filePath("custom/Linked"); }
  QString outside() const { return place.filePath("elsewhere"); }

  QTemporaryDir place;
};

void TemplateSetLinksTest::layOutSetWithLink(const QString& linkName, const QString& target) {
  // Each row starts from a fresh set.
  QDir(setFolder()).removeRecursively();
  // The folder "sub" stays empty; it is there as the target of the row that links to a folder.
  QVERIFY(QDir().mkpath(setFolder() + "/sub") && QDir().mkpath(outside()));
  const QString fixture = QStringLiteral(ZOBRIN_FIXTURES_DIR "/docbuild/templates/LinkTest");
  for (const QString& name : QDir(fixture).entryList(QDir::Files)) {
    QVERIFY(QFile::copy(QDir(fixture).filePath(name), QDir(setFolder()).filePath(name)));
  }
  // The word "secret" in the text is the marker that onlyFilesInsideTheSetAreCopied looks for in
  // the whole output.
  QFile secret(QDir(outside()).filePath("secret.js"));
  QVERIFY(secret.open(QIODevice::WriteOnly) && secret.write("var secret = 1;\n") > 0);
  secret.close();
  // Has the same text as the set's own main template, so a set that links to it can be refused
  // only for where the file lies, not for what it says.
  QFile page(QDir(outside()).filePath("index.html"));
  QVERIFY(page.open(QIODevice::WriteOnly) && page.write(Read(fixture + "/index.html").toUtf8()) > 0);
  page.close();

  const QString linkPath = QDir(setFolder()).filePath(linkName);
  QFile::remove(linkPath);  // the copied file the link stands in for
  QVERIFY(QFile::link(target, linkPath));
  // Comes last, because the sets are loaded from what is in the folder at this moment.
  zobTemplates::RebuildCustomTemplates(FileLocation(place.filePath("custom")));
}

void TemplateSetLinksTest::onlyFilesInsideTheSetAreCopied_data() {
  QTest::addColumn<QString>("linkName");
  QTest::addColumn<QString>("target");  // relative to the temporary place
  QTest::addColumn<QStringList>("auxFiles");  // beside the pages in the output

  QTest::newRow("to a file outside the set")
      << "outside.js" << "elsewhere/secret.js" << QStringList{"site.js"};
  // A relative target counts from the folder that holds the link: from custom/Linked, two steps up
  // is the temporary place, and "elsewhere" lies there.
  QTest::newRow("to a file outside, by a relative path")
      << "outside.js" << "../../elsewhere/secret.js" << QStringList{"site.js"};
  // Link and target share their last name, so comparing names alone could not tell that the file
  // lies elsewhere.
  QTest::newRow("under the name of the file it leads to outside")
      << "secret.js" << "elsewhere/secret.js" << QStringList{"site.js"};
  QTest::newRow("to a file of the set: a second name for it")
      << "copy.js" << "custom/Linked/site.js" << QStringList{"copy.js", "site.js"};
  QTest::newRow("to a folder inside the set") << "folder.js" << "custom/Linked/sub" << QStringList{"site.js"};
  // A device is no regular file, and reading this one would never come to an end.
  QTest::newRow("to a device") << "zero.js" << "/dev/zero" << QStringList{"site.js"};
  // A link can be made to a target that does not exist; the build is expected to pass over it and
  // still succeed.
  QTest::newRow("broken") << "gone.js" << "custom/Linked/gone" << QStringList{"site.js"};
}

void TemplateSetLinksTest::onlyFilesInsideTheSetAreCopied() {
  QFETCH(QString, linkName);
  QFETCH(QString, target);
  QFETCH(QStringList, auxFiles);
  // Targets starting with "/" or ".." go into the link as written. The others are joined to the
  // temporary place: "elsewhere/secret.js" becomes that folder's path plus "/elsewhere/secret.js".
  const QString absoluteTarget =
      target.startsWith('/') || target.startsWith("..") ? target : place.filePath(target);
  layOutSetWithLink(linkName, absoluteTarget);
  // A script link that leads out costs the set only that one file; the set itself still loads.
  QVERIFY(zobTemplates::GetTemplateSet(zobTemplates::Custom, "Linked"));

  DocBuildFixture fixture("Linked", "plain");
  QTemporaryDir out;
  Run build(fixture.db(), fixture.manualID, out.path());
  QVERIFY(build.finished);
  QVERIFY(build.thread.FinishedSuccessfully());

  // The script files are expected beside the pages in both source folders, so each folder is
  // compared by itself.
  for (const QString source : {"Shapes", "Drawing"}) {
    QStringList aux;
    for (const QString& file : FilesUnder(out.filePath(source)))
      if (file.endsWith(".js")) aux << file;
    QCOMPARE(aux, auxFiles);
  }
  // Looks through all output files, pages included, since outside text could also arrive inside a
  // page or under another name.
  for (const QString& file : FilesUnder(out.path()))
    QVERIFY2(!Read(out.filePath(file)).contains("secret"), qPrintable(file));
  // The second name has to bring the contents of site.js, not just an entry of that name.
  if (auxFiles.contains("copy.js"))
    QCOMPARE(Read(out.filePath("Shapes/copy.js")), Read(setFolder() + "/site.js"));
}

void TemplateSetLinksTest::setWhoseTemplatesLeadOutIsNotLoaded_data() {
  QTest::addColumn<QString>("linkName");
  QTest::addColumn<QString>("target");
  QTest::addColumn<bool>("loaded");
  // Templates and style sheets are read into the pages as much as copied.
  QTest::newRow("main template outside") << "index.html" << "elsewhere/index.html" << false;
  // Here the link replaces a style sheet and not a template, and the set is still refused as a
  // whole, unlike with a script.
  QTest::newRow("only style sheet outside") << "plain.css" << "elsewhere/secret.js" << false;
  // Shows that links as such are allowed: the main template is a link here too, but its target
  // lies in the set's folder.
  QTest::newRow("main template inside, under its name") << "index.html" << "custom/Linked/Class.html" << true;
}

void TemplateSetLinksTest::setWhoseTemplatesLeadOutIsNotLoaded() {
  QFETCH(QString, linkName);
  QFETCH(QString, target);
  QFETCH(bool, loaded);
  layOutSetWithLink(linkName, place.filePath(target));
  QCOMPARE(zobTemplates::GetTemplateSet(zobTemplates::Custom, "Linked") != nullptr, loaded);
}

ZOB_REGISTER_TEST(TemplateSetLinksTest)
#include "tst_TemplateSetLinks.moc"
