// savedlocation_bench [files] [--checks n]: how long resolving the saved
// location of a file that is gone takes when many files sit beside it, the
// way the side bar checks a source whose project is missing. It lays out a
// folder with `files` files (default 25000) and a project file, remembers
// the project, deletes it and resolves the record `checks` times (default
// 20): the first resolution, then the least and the median of the others.
// Then it moves a file of the folder and resolves again (the folder
// changed), and finally puts the project back under another name (found
// unless it lies beyond the entries the search looks at).

#include "platform/SavedLocation.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>
#include <algorithm>
#include <vector>

#include <QThread>

namespace {

QTextStream out(stdout);

[[noreturn]] void fail(const QString& what) {
  QTextStream(stderr) << "savedlocation_bench: " << what << '\n';
  std::exit(1);
}

bool touch(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::WriteOnly) && file.write("x") == 1;
}

double msOf(const SavedLocation& location, QString& resolved) {
  QElapsedTimer timer;
  timer.start();
  resolved = location.Resolve();
  return double(timer.nsecsElapsed()) / 1e6;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  int files = 25000;
  int checks = 20;
  const QStringList args = app.arguments();
  for (int i = 1; i < args.size(); ++i) {
    if (args[i] == "--checks" && i + 1 < args.size())
      checks = std::max(2, args[++i].toInt());
    else
      files = std::max(1, args[i].toInt());
  }

  QTemporaryDir place;
  if (!place.isValid()) fail("no temporary folder");
  const QString folder = place.filePath("projects");
  QDir().mkpath(folder);
  for (int i = 0; i < files; ++i)
    if (!touch(QStringLiteral("%1/file%2.txt").arg(folder).arg(i))) fail("cannot write the files");
  const QString project = folder + "/App.xojo_project";
  if (!touch(project)) fail("cannot write the project");
  const SavedLocation location = SavedLocation::ForPath(project);
  // Kept aside under its inode, to be put back as a move would.
  const QString aside = place.filePath("App.xojo_project");
  if (!QFile::rename(project, aside)) fail("cannot move the project away");
  // Left alone long enough for a search of it to be remembered.
  QThread::sleep(SavedLocation::kSettledSeconds + 1);

  QString resolved;
  const double first = msOf(location, resolved);
  if (!resolved.isEmpty()) fail("the missing project was found at " + resolved);
  std::vector<double> again;
  for (int i = 1; i < checks; ++i) {
    again.push_back(msOf(location, resolved));
    if (!resolved.isEmpty()) fail("the missing project was found at " + resolved);
  }
  std::sort(again.begin(), again.end());

  if (!QFile::rename(folder + "/file0.txt", folder + "/moved.txt")) fail("cannot move a file");
  const double changed = msOf(location, resolved);
  if (!resolved.isEmpty()) fail("the missing project was found at " + resolved);
  const QString back = folder + "/Renamed.xojo_project";
  if (!QFile::rename(aside, back)) fail("cannot put the project back");
  const double found = msOf(location, resolved);
  // Among more entries than the search looks at, it may lie beyond them.
  const QString outcome = resolved == back ? "found" : resolved.isEmpty() ? "not found" : "found elsewhere: " + resolved;

  out << "missing project beside " << files << " files, " << checks << " checks\n"
      << QString("  first check           %1 ms\n").arg(first, 0, 'f', 2)
      << QString("  later checks (least)  %1 ms\n").arg(again.front(), 0, 'f', 3)
      << QString("  later checks (median) %1 ms\n").arg(again[again.size() / 2], 0, 'f', 3)
      << QString("  after a file moved    %1 ms\n").arg(changed, 0, 'f', 2)
      << QString("  project put back      %1 ms (%2)\n").arg(found, 0, 'f', 2).arg(outcome);
  return 0;
}
