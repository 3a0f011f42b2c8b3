#pragma once

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QtTest>

// A written page's text with the entities the build writes taken back.
inline QString Decoded(QString text) {
  return text.replace("&lt;", "<").replace("&gt;", ">").replace("&quot;", "\"").replace("&apos;", "'")
      .replace("&amp;", "&");
}

// The addresses outside the build's output ("scheme://...") that the pages
// written under the folder link to, each once, sorted.
inline QStringList OutsideLinks(const QString& folder) {
  static const QRegularExpression href(QStringLiteral("href=\"([a-z]+://[^\"]*)\""));
  QSet<QString> found;
  QDirIterator it(folder, {QStringLiteral("*.html")}, QDir::Files, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    QFile page(it.next());
    if (!page.open(QIODevice::ReadOnly)) continue;
    for (auto match = href.globalMatch(QString::fromUtf8(page.readAll())); match.hasNext();)
      found.insert(match.next().captured(1));
  }
  QStringList links(found.begin(), found.end());
  links.sort();
  return links;
}

// The page checker of tools/htmlcheck: the Nu Html Checker (java and its
// jar) and the headless-Chromium pass (node, playwright-core, a browser),
// or what is missing of them. `checkerDir` is the tools/htmlcheck folder.
struct Checker {
  QString folder;
  QString java;
  QString node;
  QString vnuJar;
  QString browser;
  QStringList missing;
};

inline Checker FindChecker(const QString& checkerDir) {
  Checker checker;
  checker.folder = checkerDir;
  checker.java = QStandardPaths::findExecutable("java");
  checker.node = QStandardPaths::findExecutable("node");
  checker.vnuJar = checkerDir + "/node_modules/vnu-jar/build/dist/vnu.jar";
  checker.browser = qEnvironmentVariable("CHROMIUM_PATH", "/usr/bin/chromium");
  if (checker.java.isEmpty()) checker.missing << "java";
  if (checker.node.isEmpty()) checker.missing << "node";
  if (!QFile::exists(checker.vnuJar)) checker.missing << checker.vnuJar;
  if (!QDir(checkerDir + "/node_modules/playwright-core").exists()) checker.missing << "playwright-core";
  if (!QFile::exists(checker.browser)) checker.missing << checker.browser;
  return checker;
}

// On a developer machine without the tools the check is skipped; CI runs
// scripts/setup-tests.sh first, so there a missing tool is a failure.
#define REQUIRE_CHECKER(checker)                                                              \
  do {                                                                                        \
    if (!(checker).missing.isEmpty()) {                                                       \
      const QByteArray what = ("missing " + (checker).missing.join(", ") +                    \
                               " (scripts/setup-tests.sh installs them)").toUtf8();       \
      if (qEnvironmentVariableIsSet("CI")) QFAIL(what.constData());                           \
      QSKIP(what.constData());                                                                \
    }                                                                                         \
  } while (false)

struct RunResult {
  int exitCode = -1;
  QString output;
};

// Runs the program to its end (killed after `timeoutMs`), its output and
// exit code; -1 when it did not start, crashed or timed out.
inline RunResult RunTool(const QString& program, const QStringList& arguments, int timeoutMs,
                         const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment()) {
  QProcess process;
  process.setProcessEnvironment(environment);
  process.setProcessChannelMode(QProcess::MergedChannels);
  process.start(program, arguments);
  RunResult result;
  if (!process.waitForStarted(30000)) {
    result.output = "could not start " + program;
    return result;
  }
  if (!process.waitForFinished(timeoutMs)) {
    process.kill();
    process.waitForFinished(5000);
    result.output = QString::fromUtf8(process.readAll()) + "\n(timed out)";
    return result;
  }
  result.output = QString::fromUtf8(process.readAll());
  result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
  return result;
}

// The Nu Html Checker over the pages, errors only.
inline RunResult ValidateHtml(const Checker& checker, const QStringList& pages) {
  return RunTool(checker.java, QStringList{"-jar", checker.vnuJar, "--errors-only", "--format", "gnu"} + pages,
                 300000);
}

// Loads the pages in headless Chromium (check-pages.js); `extra` goes before
// the pages (screenshot options).
inline RunResult RenderInChromium(const Checker& checker, const QStringList& extra, const QStringList& pages) {
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert("CHROMIUM_PATH", checker.browser);
  return RunTool(checker.node, QStringList{checker.folder + "/check-pages.js"} + extra + pages, 400000, environment);
}
