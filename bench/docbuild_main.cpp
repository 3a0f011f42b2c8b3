// docbuild_bench [elements...] [--members n] [--runs n] [--templates folder --set name]
//                [--markdown off|on|both] [--keep folder] [--threads n] [--source-code]:
// how long building the
// documentation of a generated project takes, with Markdown conversion off
// and on, and how that compares with the least the same output can cost
// (writing the same folders, files and bytes from memory).
//
// Every element and one member in ten carry a Markdown note of their own.
// The template is the built-in one when the bundle has it, else a template
// of bench/templates that puts every member on its element's page; --set
// names a custom set of the --templates folder instead.
//
// --keep writes each build's output to folder/<elements>-off and -on, to
// compare the pages of two versions with diff -r. --threads sets how many
// threads each parallel part of the build runs on (1: one after the other);
// by default the build shares out the cores. --source-code builds with the
// set's option "Show Source Code" on, the source stored with its location and
// item files as a scan stores them. With ZOB_BENCH_EACH set, each
// run's milliseconds go to stderr, for medians.
//
// Each line gives the time against that baseline and against the same mode
// at the first size (a build linear in size doubles with the elements); the
// Markdown-on line also against Markdown off. It also gives the first run's
// time and the memory the best run had to take fresh from the system: on a
// virtual machine each fresh page costs far more than the work done in it,
// and whether the allocator kept the last run's memory shows there. So the
// first runs, which all start without kept memory, are compared across
// sizes as well.

#include "docbuild/BuildDocFilesThread.h"
#include "docbuild/BuiltInXojoTypeTable.h"
#include "database/SourceSubFiles.h"
#include "platform/BackgroundRelease.h"
#include "platform/SavedLocation.h"
#include "projectreader/kova_FileProcessing.h"
#include "projectreader/xojoProject.h"
#include "platform/BundleResources.h"
#include "platform/RuntimeException.h"
#include "platform/ThreadBudget.h"
#include "selection/SelectionStores.h"
#include "selection/SelectionTestSupport.h"
#include "selection/zobDocSetOptions.h"
#include "selection/zobElementSet.h"
#include "support/SyntheticProject.h"
#include "templates/zobTemplates.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>
#include <algorithm>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

namespace {

QTextStream out(stdout);

[[noreturn]] void fail(const QString& what) {
  QTextStream(stderr) << "docbuild_bench: " << what << '\n';
  std::exit(1);
}

// Makes every element note and every member note distinct Markdown.
void MarkdownNotes(const QStringList& files) {
  for (const QString& path : files) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) fail("cannot read " + path);
    QString text = QString::fromUtf8(file.readAll());
    file.close();
    const QString element = QFileInfo(path).completeBaseName();
    text.replace("\t\tElement ", "\t\t**Element** *" + element + "*: ");
    text.replace("\t\tThe note of Run", "\t\tThe *note* of `" + element + "`.Run");
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) fail("cannot write " + path);
    file.write(text.toUtf8());
  }
}

struct Output {
  std::vector<std::pair<QString, QByteArray>> files;  // relative path, contents
  QStringList folders;
  qint64 bytes = 0;
  qint64 pages = 0;
};

Output ReadOutput(const QString& folder) {
  Output output;
  QDirIterator folders(folder, QDir::Dirs | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
  while (folders.hasNext()) output.folders.append(QDir(folder).relativeFilePath(folders.next()));
  output.folders.sort();  // parents before children
  QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString path = it.next();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) fail("cannot read " + path);
    output.files.emplace_back(QDir(folder).relativeFilePath(path), file.readAll());
    output.bytes += output.files.back().second.size();
    if (path.endsWith(".html")) ++output.pages;
  }
  return output;
}

// The least the output can cost: its folders made and its files written.
void WriteOutput(const Output& output, const QString& folder) {
  QDir root(folder);
  for (const QString& sub : output.folders) root.mkpath(sub);
  for (const auto& [name, bytes] : output.files) {
    QFile file(root.filePath(name));
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) fail("cannot write " + name);
  }
}

// Pages of memory the process has taken fresh from the system so far.
qint64 FreshPages() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_minflt;
}

struct Figures {
  qint64 milliseconds = 0;
  qint64 first = 0;        // the first run's milliseconds
  qint64 freshBytes = 0;   // memory the best run took fresh from the system
  qint64 baseline = 0;
  qint64 pages = 0;
  qint64 bytes = 0;
};

class Bench {
 public:
  Bench(int elements, int members, const QString& templateSet, const QString& style, bool custom, bool sourceCode)
      : synthetic(elements, members), elements(elements), sourceCode(sourceCode) {
    if (!folder.isValid()) fail("no temporary folder");
    const QStringList files = synthetic.Write(folder.filePath("project"), 0);
    MarkdownNotes(files);
    db = std::make_unique<zobDatabase>(zobDatabase::CreateNewFile, FileLocation(folder.filePath("bench.zobrin")));
    const qint64 source = SelectionTestSupport::storeProject(
        *db, QDir(folder.filePath("project")).filePath(SyntheticProject::ManifestName()));
    if (sourceCode) StoreLocationAndFiles(source);
    db->ExecuteWith("INSERT INTO docSets (name) VALUES (?)", {QStringLiteral("Bench")});
    docSet = db->LastRowID();
    const auto whole = zobElementSet::Load(db.get(), source, 0, zobElementSet::AllOfSource, false);
    if (!StoreDocSetSelection(db.get(), source, docSet, *whole)) fail("the selection was not stored");
    db->ExecuteWith("INSERT INTO docSetSources (docSetID, sourceID) VALUES (?, ?)", {docSet, source});
    options.AddOption(zobDocSetOptions::kTemplateSet, templateSet);
    options.AddOption(zobDocSetOptions::kStyle, style);
    options.AddOption(zobDocSetOptions::kTemplateIsCustom, custom ? "1" : "0");
  }

  Figures Measure(bool markdown, int runs, const QString& keep) {
    zobDocSetOptions set;
    set.AddOption(zobDocSetOptions::kTemplateSet, options.GetOption(zobDocSetOptions::kTemplateSet));
    set.AddOption(zobDocSetOptions::kStyle, options.GetOption(zobDocSetOptions::kStyle));
    set.AddOption(zobDocSetOptions::kTemplateIsCustom, options.GetOption(zobDocSetOptions::kTemplateIsCustom));
    set.AddOption(zobDocSetOptions::kUseMultiMarkdown, markdown ? "1" : "0");
    if (sourceCode) set.AddOption(zobDocSetOptions::kShowSourceCode, "1");
    if (!StoreDocSetOptions(db.get(), docSet, set, false)) fail("the options were not stored");
    Figures best;
    for (int run = 0; run < runs; ++run) {
      QTemporaryDir target;
      QElapsedTimer timer;
      const qint64 freshBefore = FreshPages();
      timer.start();
      BuildDocFilesThread thread(db.get(), docSet, FileLocation(target.path()), false);
      thread.start();
      thread.wait();
      const qint64 elapsed = timer.elapsed();
      if (qEnvironmentVariableIsSet("ZOB_BENCH_EACH")) QTextStream(stderr) << "run " << elapsed << "\n";
      const qint64 fresh = (FreshPages() - freshBefore) * qint64(sysconf(_SC_PAGESIZE));
      // The build hands its rendered set to a background thread to free;
      // that freeing must not run into the baseline or the next build.
      BackgroundRelease::WaitUntilIdle();
      if (!thread.FinishedSuccessfully()) fail("the build failed");
      const Output output = ReadOutput(target.path());
      QTemporaryDir copy;
      timer.start();
      WriteOutput(output, copy.path());
      const qint64 baseline = timer.elapsed();
      if (run == 0) best.first = elapsed;
      if (run == 0 || elapsed < best.milliseconds) {
        best.milliseconds = elapsed;
        best.freshBytes = fresh;
      }
      if (run == 0 || baseline < best.baseline) best.baseline = baseline;
      best.pages = output.pages;
      best.bytes = output.bytes;
      if (!keep.isEmpty() && run == 0) {
        const QString kept = QDir(keep).filePath(QString::number(elements) + (markdown ? "-on" : "-off"));
        QDir(kept).removeRecursively();
        WriteOutput(output, kept);
      }
    }
    return best;
  }

 private:
  // What a stored scan records beside the contents: where the project is
  // and its item files as read.
  void StoreLocationAndFiles(qint64 source) {
    const QString manifest = QDir(folder.filePath("project")).filePath(SyntheticProject::ManifestName());
    db->ExecuteWith("UPDATE sources SET saveinfo=? WHERE id=?", {SavedLocation::ForPath(manifest).ToBase64(), source});
    const kova_XojoProjectProcessing::xojoProject read(
        kova_FileProcessing::LoadTextFileContents(FileLocation(manifest)).toQString(), FileLocation(manifest).parent());
    if (!db->BeginTransaction() || !SourceSubFiles::Replace(db.get(), source, read.ReadItemFiles()) || !db->Commit())
      fail("the item files were not stored");
  }

  SyntheticProject synthetic;
  int elements = 0;
  bool sourceCode = false;
  QTemporaryDir folder;
  std::unique_ptr<zobDatabase> db;
  qint64 docSet = 0;
  zobDocSetOptions options;
};

// The figures of one run, its ratio to the baseline, to the same mode at
// the first size (time linear in size; the first runs compared as well,
// both cold) and, when given, to another run.
void report(const QString& what, const Figures& figures, const Figures& firstSize, int firstElements,
            qint64 reference = 0, const char* referenceName = nullptr) {
  const double seconds = figures.milliseconds / 1000.0;
  QString line = QString("%1 %2 s (first %3 s, %4 MB fresh)  %5 pages  %6 MB  %7 x baseline  %8 x at %9 (first %10 x)")
                     .arg(what, -26)
                     .arg(seconds, 8, 'f', 3)
                     .arg(figures.first / 1000.0, 0, 'f', 2)
                     .arg(figures.freshBytes / 1e6, 0, 'f', 0)
                     .arg(figures.pages, 7)
                     .arg(figures.bytes / 1e6, 8, 'f', 2)
                     .arg(figures.baseline > 0 ? double(figures.milliseconds) / figures.baseline : 0.0, 6, 'f', 2)
                     .arg(firstSize.milliseconds > 0 ? double(figures.milliseconds) / firstSize.milliseconds : 0.0,
                          6, 'f', 2)
                     .arg(firstElements)
                     .arg(firstSize.first > 0 ? double(figures.first) / firstSize.first : 0.0, 0, 'f', 2);
  if (referenceName != nullptr)
    line += QString("  %1 x %2")
                .arg(reference > 0 ? double(figures.milliseconds) / reference : 0.0, 6, 'f', 2)
                .arg(QString::fromLatin1(referenceName));
  out << line << '\n';
  out.flush();
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QList<int> sizes;
  int members = 25;
  int runs = 3;
  QString templatesFolder = QStringLiteral(ZOBRIN_BENCH_TEMPLATES_DIR);
  QString customSet;
  QString keep;
  QString markdown = QStringLiteral("both");
  bool sourceCode = false;
  for (int i = 1; i < argc; ++i) {
    const QString arg = QString::fromLocal8Bit(argv[i]);
    if (arg == "--members" && i + 1 < argc)
      members = QString::fromLocal8Bit(argv[++i]).toInt();
    else if (arg == "--runs" && i + 1 < argc)
      runs = QString::fromLocal8Bit(argv[++i]).toInt();
    else if (arg == "--templates" && i + 1 < argc)
      templatesFolder = QString::fromLocal8Bit(argv[++i]);
    else if (arg == "--set" && i + 1 < argc)
      customSet = QString::fromLocal8Bit(argv[++i]);
    else if (arg == "--keep" && i + 1 < argc)
      keep = QString::fromLocal8Bit(argv[++i]);
    else if (arg == "--markdown" && i + 1 < argc)
      markdown = QString::fromLocal8Bit(argv[++i]);
    else if (arg == "--threads" && i + 1 < argc)
      ThreadBudget::SetThreadsForTesting(QString::fromLocal8Bit(argv[++i]).toInt());
    else if (arg == "--source-code")
      sourceCode = true;
    else
      sizes.append(arg.toInt());
  }
  if (sizes.isEmpty()) sizes = {2000, 4000};
  const bool withOff = markdown == "off" || markdown == "both";
  const bool withOn = markdown == "on" || markdown == "both";
  if (members < 1 || runs < 1 || (!withOff && !withOn) ||
      std::any_of(sizes.begin(), sizes.end(), [](int n) { return n < 1; }))
    fail("usage: docbuild_bench [elements...] [--members n] [--runs n] [--markdown off|on|both] [--keep folder] "
         "[--threads n] [--source-code]");

  BundleResources::setResourcesFolderForTesting(QStringLiteral(ZOBRIN_RESOURCES_DIR));
  zobTemplates::Initialize(FileLocation(templatesFolder));
  BuiltInXojoTypeTable::Shared().SetupBuiltInXojoTypes();
  const bool builtIn = customSet.isEmpty() && zobTemplates::TemplateWithStyleExists(
                                                  zobTemplates::BuiltIn, zobTemplates::kBuiltInTemplateDisplayName, "Default");
  const QString templateSet =
      builtIn ? zobTemplates::kBuiltInTemplateDisplayName : customSet.isEmpty() ? QStringLiteral("BenchTouch") : customSet;
  if (!builtIn && !zobTemplates::TemplateWithStyleExists(zobTemplates::Custom, templateSet, "Default"))
    fail("no template set " + templateSet + " with the style Default");
  out << "template: " << templateSet << (builtIn ? " (built-in)" : " (custom)") << ", " << members
      << " members per element, best of " << runs << '\n';

  try {
    Figures firstOff;
    Figures firstOn;
    int firstSize = 0;
    for (const int elements : sizes) {
      Bench bench(elements, members, templateSet, QStringLiteral("Default"), !builtIn, sourceCode);
      const Figures off = withOff ? bench.Measure(false, runs, keep) : Figures();
      const Figures on = withOn ? bench.Measure(true, runs, keep) : Figures();
      if (firstSize == 0) {
        firstOff = off;
        firstOn = on;
        firstSize = elements;
      }
      const QString name = QString::number(elements) + " elements";
      if (withOff) report(name + ", Markdown off", off, firstOff, firstSize);
      if (withOn)
        report(name + ", Markdown on", on, firstOn, firstSize, off.milliseconds, withOff ? "Markdown off" : nullptr);
    }
  } catch (const RuntimeException& e) {
    fail(QStringLiteral("error: ") + e.Message());
  }
  return 0;
}
