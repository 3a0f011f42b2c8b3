#pragma once

#include "docbuild/BuildDocFilesThread.h"
#include "docbuild/BuiltInXojoTypeTable.h"
#include "platform/BundleResources.h"
#include "platform/FileLocation.h"
#include "templates/zobTemplates.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QStringList>
#include <QUrl>
#include <QtTest>

// Helpers of the documentation-build tests: the test template sets, a
// build run to its end, and what it wrote.
namespace DocBuildTestSupport {

// The template sets of tests/fixtures/docbuild/templates as custom sets, and
// a type table that knows a few of the language's types.
inline void UseTestTemplates() {
  zobTemplates::ResetForTesting();
  zobTemplates::RebuildCustomTemplates(FileLocation(QStringLiteral(ZOBRIN_FIXTURES_DIR "/docbuild/templates")));
  BuiltInXojoTypeTable::Shared().SetupBuiltInXojoTypes();
}

// The bundle's built-in template sets, for tests that build pages the way
// users get them; UseTestTemplates afterwards restores the test sets.
inline void UseBuiltInTemplates() {
  BundleResources::setResourcesFolderForTesting(QStringLiteral(ZOBRIN_RESOURCES_DIR));
  zobTemplates::ResetForTesting();
  zobTemplates::Initialize(FileLocation());
  BuiltInXojoTypeTable::Shared().SetupBuiltInXojoTypes();
}

// A copy named `name`, in the folder, of the fixture's template set (under
// tests/fixtures/docbuild/templates) with the text added at the end of its
// main template; the folder's sets then are the custom ones. True when the
// copy was made.
inline bool UseCopyOfTemplateSet(const QString& fixtureSet, const QString& folder, const QString& name,
                                 const QByteArray& addedToMain) {
  const QString set = QDir(folder).filePath(name);
  const QDir fixture(QStringLiteral(ZOBRIN_FIXTURES_DIR "/docbuild/templates/") + fixtureSet);
  if (!QDir().mkpath(set)) return false;
  for (const QString& file : fixture.entryList(QDir::Files))
    if (!QFile::copy(fixture.filePath(file), QDir(set).filePath(file))) return false;
  QFile main(set + QStringLiteral("/index.html"));
  if (!main.open(QIODevice::Append) || main.write(addedToMain) != addedToMain.size()) return false;
  main.close();
  zobTemplates::RebuildCustomTemplates(FileLocation(folder));
  return true;
}

// Runs a build of the set into the folder on its thread and waits for it.
struct Run {
  Run(SQLiteDatabase* db, qint64 docSetID, const QString& folder) : thread(db, docSetID, FileLocation(folder), false) {
    thread.start();
    finished = thread.wait(120000);
  }
  BuildDocFilesThread thread;
  bool finished = false;
};

// Every file under the folder, relative to it, sorted.
inline QStringList FilesUnder(const QString& folder) {
  QStringList files;
  QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
  while (it.hasNext()) files.append(QDir(folder).relativeFilePath(it.next()));
  files.sort();
  return files;
}

// The pages under the folder that are empty, as FilesUnder names them: a
// build leaves none, however it ends.
inline QStringList EmptyPagesUnder(const QString& folder) {
  QStringList empty;
  for (const QString& file : FilesUnder(folder))
    if (file.endsWith(QStringLiteral(".html")) && QFileInfo(QDir(folder).filePath(file)).size() == 0)
      empty.append(file);
  return empty;
}

// The entries directly in the folder, sorted.
inline QStringList EntriesOf(const QString& folder) {
  QStringList entries = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
  entries.sort();
  return entries;
}

inline QString Read(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return QString();
  return QString::fromUtf8(file.readAll());
}

// The href values of the page.
inline QStringList Links(const QString& pageText) {
  static const QRegularExpression href(QStringLiteral("href=\"([^\"]*)\""));
  QStringList links;
  for (auto it = href.globalMatch(pageText); it.hasNext();) links.append(it.next().captured(1));
  return links;
}

// The file a link of the page leads to, as a browser resolves and decodes
// it; the empty text for a link that is not a valid reference to a plain
// file (a raw blank, quote or "%" without two hex digits, or a query).
inline QString LinkedFile(const QString& page, const QString& href) {
  const QUrl link(href, QUrl::StrictMode);
  if (!link.isValid() || link.hasQuery()) return QString();
  return QUrl::fromLocalFile(page).resolved(link).toLocalFile();
}

}  // namespace DocBuildTestSupport
