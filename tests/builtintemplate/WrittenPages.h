#pragma once

#include "docbuild/BuildDocFilesThread.h"
#include "docbuild/BuiltInXojoTypeTable.h"
#include "platform/BundleResources.h"
#include "platform/FileLocation.h"
#include "selection/SelectionTestSupport.h"
#include "selection/zobDocSetOptions.h"
#include "support/DocBuildFixture.h"
#include "support/PageChecker.h"
#include "templates/zobTemplates.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>
#include <QUrl>

// The built-in template set read from the bundle's Resources folder, and
// the table of the language's types, as the application has them at start-up.
inline void UseBundledTemplatesAndTypes() {
  BundleResources::setResourcesFolderForTesting(QStringLiteral(ZOBRIN_RESOURCES_DIR));
  zobTemplates::ResetForTesting();
  zobTemplates::Initialize(FileLocation());
  BuiltInXojoTypeTable::Shared().SetupBuiltInXojoTypes();
}

inline void ForgetBundledTemplates() {
  zobTemplates::ResetForTesting();
  BundleResources::resetResourcesFolder();
}

// The documentation set "Shapes" in the fixture's database, taking all of
// the shape library (tests/fixtures/ShapeLibrary), stored as a first scan
// stores it, into the folder "shapes"; its id. The options are the caller's.
inline qint64 AddShapeLibrarySet(DocBuildFixture& fixture) {
  zobDatabase& store = fixture.database.db();
  const qint64 source = SelectionTestSupport::storeFixtureProject(store, "ShapeLibrary");
  const qint64 docSet = SelectionTestSupport::addDocSet(store, "Shapes");
  SelectionTestSupport::selectWholeSource(store, source, docSet);
  fixture.AddSource(docSet, source, "shapes", "Shape Library");
  return docSet;
}

// A folder for the pages of a test, kept when ZOBRIN_KEEP_TEST_PAGES is set
// so a person can look at them.
inline std::unique_ptr<QTemporaryDir> NewPagesFolder() {
  auto folder = std::make_unique<QTemporaryDir>();
  if (folder->isValid() && qEnvironmentVariableIsSet("ZOBRIN_KEEP_TEST_PAGES")) {
    folder->setAutoRemove(false);
    qInfo("pages kept in %s", qPrintable(folder->path()));
  }
  return folder;
}

// Builds the set through the real build thread into the folder, made first;
// the folder, or the empty text when the build did not finish.
inline QString BuildDocSetInto(SQLiteDatabase* db, qint64 docSetID, const QString& folder,
                               const LanguageReferenceLinks& referenceLinks = LanguageReferenceLinks()) {
  if (!QDir().mkpath(folder)) return QString();
  BuildDocFilesThread thread(db, docSetID, FileLocation(folder), false, referenceLinks);
  thread.start();
  thread.wait();
  return thread.FinishedSuccessfully() ? folder : QString();
}

// The fixture project stored in the fixture's database and built whole
// twice, into the folders "Plain" and "Marked" under `out`, the second with
// Markdown on; the source folder and display names as given. The two
// folders, empty for a build that did not finish.
struct PlainAndMarked {
  QString plain;
  QString marked;
};
inline PlainAndMarked BuildPlainAndMarked(DocBuildFixture& fixture, const char* project, const QString& folderName,
                                          const QString& displayName, const QTemporaryDir& out) {
  zobDatabase& store = fixture.database.db();
  const qint64 source = SelectionTestSupport::storeFixtureProject(store, project);
  if (source < 1) return {};
  const qint64 plain = SelectionTestSupport::addDocSet(store, "Plain");
  const qint64 marked = SelectionTestSupport::addDocSet(store, "Marked");
  for (const qint64 set : {plain, marked}) {
    SelectionTestSupport::selectWholeSource(store, source, set);
    fixture.AddSource(set, source, folderName, displayName);
  }
  fixture.SetOptions(plain, {});
  fixture.SetOptions(marked, {{zobDocSetOptions::kUseMultiMarkdown, "1"}});
  return {BuildDocSetInto(fixture.db(), plain, out.filePath("Plain")),
          BuildDocSetInto(fixture.db(), marked, out.filePath("Marked"))};
}

// The pages written under the folder, sorted.
inline QStringList PagesUnder(const QString& folder) {
  QStringList pages;
  QDirIterator it(folder, {"*.html"}, QDir::Files, QDirIterator::Subdirectories);
  while (it.hasNext()) pages << it.next();
  pages.sort();
  return pages;
}

// A written page's text as it was written.
inline QString RawPageText(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// A written page's text with the entities the build writes taken back: the
// five of Decoded and the bracket that keeps a project's "[ZOB:" inert.
inline QString DecodedPageText(const QString& path) {
  return Decoded(RawPageText(path).replace("&#91;", "["));
}

// The page's text as DecodedPageText gives it, each type that a signature
// links (<a class="type" href="...">Name</a>) standing as its name alone.
inline QString DecodedPageTextWithTypesUnlinked(const QString& path) {
  static const QRegularExpression typeLink(R"re(<a class="type" href="[^"]*">([^<]*)</a>)re");
  return Decoded(RawPageText(path).replace(typeLink, "\\1").replace("&#91;", "["));
}

// The source folder among a set's output folders that holds the page.
inline QString FolderHolding(const QString& root, const QString& page) {
  QDirIterator it(root, {page}, QDir::Files, QDirIterator::Subdirectories);
  return it.hasNext() ? QFileInfo(it.next()).absolutePath() : QString();
}

// Every relative link and resource of the pages that names no file the
// build wrote, or a fragment that names no id on its page, as "page: target".
// Links to the language reference and the build's not-found page are left
// alone.
inline QStringList BrokenLocalLinks(const QStringList& pages) {
  static const QRegularExpression reference(R"re((?:href|src)="([^"]*)")re");
  QStringList broken;
  for (const QString& page : pages) {
    const QString html = DecodedPageText(page);
    const QDir here = QFileInfo(page).dir();
    for (auto match = reference.globalMatch(html); match.hasNext();) {
      const QString target = match.next().captured(1);
      if (target.contains("://") || target.startsWith("mailto:") || target.startsWith("ZOB_LinkNotFound.html"))
        continue;
      const QString file = target.section('#', 0, 0);
      const QString fragment = target.section('#', 1);
      const QString path =
          file.isEmpty() ? page : QDir::cleanPath(here.filePath(QUrl::fromPercentEncoding(file.toUtf8())));
      if (!QFile::exists(path))
        broken.append(page + " links to a missing " + target);
      else if (!fragment.isEmpty() && !DecodedPageText(path).contains("id=\"" + fragment + "\""))
        broken.append(page + " links to a missing anchor " + target);
    }
  }
  return broken;
}

struct Cells {
  QStringList headers;
  QList<QStringList> rows;  // each row's cells as written
};

// The header cells and body rows of every table on the page, in order.
inline QList<Cells> TablesOf(const QString& html) {
  static const QRegularExpression table(R"re(<table>(.*?)</table>)re", QRegularExpression::DotMatchesEverythingOption);
  static const QRegularExpression header(R"re(<th scope="col">(.*?)</th>)re");
  static const QRegularExpression row(R"re(<tr>(.*?)</tr>)re", QRegularExpression::DotMatchesEverythingOption);
  static const QRegularExpression cell(R"re(<td[^>]*>(.*?)</td>)re", QRegularExpression::DotMatchesEverythingOption);
  QList<Cells> tables;
  for (auto t = table.globalMatch(html); t.hasNext();) {
    const QString body = t.next().captured(1);
    Cells cells;
    for (auto h = header.globalMatch(body); h.hasNext();) cells.headers << h.next().captured(1);
    for (auto r = row.globalMatch(body); r.hasNext();) {
      const QString text = r.next().captured(1);
      if (text.contains("<th")) continue;
      QStringList values;
      for (auto c = cell.globalMatch(text); c.hasNext();) values << c.next().captured(1);
      cells.rows << values;
    }
    tables << cells;
  }
  return tables;
}

// The member table's rows as "name|kind|summary" (and "|scope" when shown),
// the markup of each cell taken off; the links as written.
inline QStringList TableRows(const QString& html, QStringList* links = nullptr) {
  static const QRegularExpression section(R"re(<section class="member-table"[^>]*>(.*?)</section>)re",
                                          QRegularExpression::DotMatchesEverythingOption);
  static const QRegularExpression tags(R"re(<[^>]*>)re");
  static const QRegularExpression href(R"re(href="([^"]*)")re");
  const QRegularExpressionMatch match = section.match(html);
  if (!match.hasMatch()) return {};
  const QList<Cells> tables = TablesOf(match.captured(1));
  if (tables.size() != 1) return {"(not one table)"};
  QStringList rows;
  for (const QStringList& cells : tables.first().rows) {
    if (links) *links << href.match(cells.value(0)).captured(1);
    QStringList plain;
    for (QString text : cells) plain << Decoded(text.remove(tags));
    rows << plain.join('|');
  }
  return rows;
}
