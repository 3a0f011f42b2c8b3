// road_bench (manifest | --elements N --members M [--seed S]) [--runs n]
//            [--markdown off|on] [--keep folder] [--rebuild P]:
// how long the whole road from a project on disk to written pages takes,
// phase by phase, through the engine functions the main window calls:
//
//   scan       the rescan thread reading the manifest and item files
//   store      a new database file, the source added, the thread's
//              comparison and the accepted scan stored ("Scan / Load
//              Contents" when adding a source)
//   selection  a documentation set made for the source, the whole source
//              given to it, its options saved (as the set's panel saves them
//              before a build)
//   loaded     the build thread loading the set's options and sources
//   rendered   the pages rendered in memory
//   written    the pages written to the output folder
//
// and the whole, from the new database to the build thread's end; what lies
// between the phases (the window's checks before a build, starting and
// ending threads) shows in a column of its own. Each run starts from a new
// database; the best and the median of the runs are printed, and the peak
// memory of the process (ru_maxrss).
//
// With --elements the project is made by the generator script (CMake's
// ZOBRIN_GENPROJECT) into a temporary folder. The template is the built-in
// one, style "Default". --keep leaves each run's database and pages in
// folder/run<i>.
//
// --rebuild P (with --elements) gives the set the option "Replace Earlier
// Output" and follows each run by a rebuild after P percent of the members
// changed (the generator's --change-percent): the changed project rescanned
// and stored, then built into the same folder, in place. Its row stands
// under the run's, with the files the rebuild wrote, left unchanged and
// removed.

#include "changes/BuildChangeListThread.h"
#include "database/DB_Routines.h"
#include "database/RescanStore.h"
#include "database/zobDatabase.h"
#include "docbuild/BuildDocFilesThread.h"
#include "docbuild/BuiltInXojoTypeTable.h"
#include "model/records/zob_DB_SourceChanges.h"
#include "platform/BackgroundRelease.h"
#include "platform/BundleResources.h"
#include "platform/RuntimeException.h"
#include "platform/sqlite/DatabaseRecord.h"
#include "platform/sqlite/Transaction.h"
#include "projectreader/xojoProject_Core.h"
#include "selection/SelectionStores.h"
#include "selection/zobDocSetOptions.h"
#include "selection/WholeSourceSelection.h"
#include "templates/DB_Routines_TemplateCheck.h"
#include "templates/zobTemplates.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>
#include <algorithm>
#include <array>
#include <memory>
#include <sys/resource.h>
#include <vector>

using kova_XojoProjectProcessing::xojoProject_Core;

namespace {

QTextStream out(stdout);

[[noreturn]] void fail(const QString& what) {
  QTextStream(stderr) << "road_bench: " << what << '\n';
  std::exit(1);
}

const QString kStyle = QStringLiteral("Default");

struct Arguments {
  QString manifest;
  int elements = 0;
  int members = 0;
  int seed = 1;
  int runs = 3;
  bool markdown = false;
  QString keep;
  double rebuildPercent = -1;  // below 0: no rebuild
  bool wrong = false;  // an argument not understood
};

Arguments Parse(const QStringList& args) {
  Arguments parsed;
  for (qsizetype i = 1; i < args.size(); ++i) {
    const QString& arg = args[i];
    const bool hasValue = i + 1 < args.size();
    if (arg == "--elements" && hasValue)
      parsed.elements = args[++i].toInt();
    else if (arg == "--members" && hasValue)
      parsed.members = args[++i].toInt();
    else if (arg == "--seed" && hasValue)
      parsed.seed = args[++i].toInt();
    else if (arg == "--runs" && hasValue)
      parsed.runs = args[++i].toInt();
    else if (arg == "--markdown" && hasValue && (args[i + 1] == "on" || args[i + 1] == "off"))
      parsed.markdown = args[++i] == "on";
    else if (arg == "--keep" && hasValue)
      parsed.keep = args[++i];
    else if (arg == "--rebuild" && hasValue)
      parsed.rebuildPercent = args[++i].toDouble();
    else if (!arg.startsWith("--") && parsed.manifest.isEmpty())
      parsed.manifest = QFileInfo(arg).absoluteFilePath();
    else
      parsed.wrong = true;
  }
  const bool generated = parsed.elements > 0 && parsed.members > 0;
  if (parsed.wrong || parsed.runs < 1 || generated == !parsed.manifest.isEmpty() ||
      (parsed.rebuildPercent >= 0 && !generated))
    fail("usage: road_bench (manifest | --elements N --members M [--seed S]) [--runs n] [--markdown off|on] "
         "[--keep folder] [--rebuild P]");
  return parsed;
}

// Writes the project with the generator script, or with `changePercent`
// at or above 0 the same project with that share of its members changed;
// its manifest.
QString GenerateProject(const Arguments& args, const QString& folder, double changePercent = -1) {
  QStringList arguments = {QStringLiteral(ZOBRIN_GENPROJECT), "--elements", QString::number(args.elements),
                           "--members", QString::number(args.members), "--out", folder};
  if (changePercent < 0)
    arguments << "--seed" << QString::number(args.seed);
  else
    arguments << "--from-seed" << QString::number(args.seed) << "--change-percent" << QString::number(changePercent);
  QProcess generator;
  generator.setProcessChannelMode(QProcess::ForwardedChannels);
  generator.start(QStringLiteral("python3"), arguments);
  if (!generator.waitForFinished(-1) || generator.exitStatus() != QProcess::NormalExit || generator.exitCode() != 0)
    fail("the generator failed: " ZOBRIN_GENPROJECT);
  return QDir(folder).filePath(QStringLiteral("Bench.xojo_project"));
}

// Nanoseconds since the last lap.
class Stopwatch {
 public:
  Stopwatch() { clock.start(); }
  qint64 Lap() {
    const qint64 now = clock.nsecsElapsed();
    const qint64 lap = now - last;
    last = now;
    return lap;
  }

 private:
  QElapsedTimer clock;
  qint64 last = 0;
};

// The document database as the window opens it, noting how long the rescan
// thread's comparison takes: the rest of the thread's run is the scan.
class TimedDatabase : public zobDatabase {
 public:
  using zobDatabase::zobDatabase;

  std::shared_ptr<zob_DB_SourceChanges> BuildChangeList(qint64 sourceID, const xojoProject_Core* project) override {
    QElapsedTimer clock;
    clock.start();
    auto changes = zobDatabase::BuildChangeList(sourceID, project);
    comparingNanoseconds = clock.nsecsElapsed();
    return changes;
  }

  qint64 comparingNanoseconds = 0;
};

// The phases of the road, in their order.
enum Phase { kScan, kStore, kSelection, kLoaded, kRendered, kWritten, kPhaseCount };
constexpr std::array<const char*, kPhaseCount> kPhaseNames = {"scan",   "store",    "selection",
                                                              "loaded", "rendered", "written"};

// The figures of one run, in nanoseconds.
struct Figures {
  std::array<qint64, kPhaseCount> phases{};
  qint64 between = 0;  // the whole less the phases
  qint64 whole = 0;
  ReplacedOutputFolder::Counts files;  // what a build in place did
};

// A new database file, created and then opened as the application does.
std::unique_ptr<TimedDatabase> NewDatabase(const QString& file) {
  zobDatabase(zobDatabase::CreateNewFile, FileLocation(file)).Close();
  return std::make_unique<TimedDatabase>(zobDatabase::OpenExisting, FileLocation(file));
}

// Inserts the row in a transaction of its own, as the window adds a source
// or a set; its id.
qint64 InsertRow(SQLiteDatabase& db, const QString& table, const DatabaseRecord& row) {
  if (!Transaction(db).Run([&] { return db.InsertRecord(table, row); })) fail("no row in " + table);
  return db.LastRowID();
}

qint64 AddSource(SQLiteDatabase& db, const QString& manifest) {
  return InsertRow(db, QStringLiteral("sources"), DB_Routines::NewSourceRow(QFileInfo(manifest)));
}

struct Scan {
  // Held until the scan is let go of, as the window holds it: the thread
  // hands the project and the changes to the releasing thread as it goes.
  std::unique_ptr<BuildChangeListThread> thread;
  std::shared_ptr<xojoProject_Core> project;
  std::shared_ptr<zob_DB_SourceChanges> changes;
  qint64 versionAtScan = 0;
};

// The rescan thread run to its end, as the window runs it behind the
// processing window.
Scan RunScan(TimedDatabase& db, const QString& manifest, qint64 sourceID) {
  const qint64 versionAtScan = RescanStore::DataVersion(db);
  // The thread shares the connection without owning it.
  auto thread = std::make_unique<BuildChangeListThread>(FileLocation(manifest), sourceID,
                                                        std::shared_ptr<zobDatabase>(&db, [](zobDatabase*) {}));
  thread->start();
  thread->wait();
  auto project = thread->Project();
  auto changes = thread->GetChangeList();
  if (!project || !changes) fail("the scan failed: " + thread->Errors().join(' '));
  if (project->HadProcessingError()) QTextStream(stderr) << "road_bench: the project read with problems\n";
  return Scan{std::move(thread), std::move(project), std::move(changes), versionAtScan};
}

// The accepted scan stored, with the manifest's details, as the review's
// "Update" stores it.
void StoreScan(zobDatabase& db, qint64 sourceID, const Scan& scan, const QString& manifest) {
  const QFileInfo file(manifest);
  const RescanStore::Outcome stored =
      RescanStore::Save(db, sourceID, scan.project.get(), *scan.changes,
                        RescanStore::ScanDetails{file.lastModified(), quint64(file.size())}, scan.versionAtScan);
  if (!stored.saved) fail("the scan was not stored (" + stored.failedStep + ")");
}

// A new documentation set that takes the whole source, in the window's two
// edits: the set's row, then the source's row with its selection.
qint64 AddDocSetOfSource(SQLiteDatabase& db, const QString& name, qint64 sourceID) {
  DatabaseRecord set;
  set.TextColumn(QStringLiteral("name"), name);
  const qint64 docSetID = InsertRow(db, QStringLiteral("docSets"), set);

  DatabaseRecord source;
  source.Int64Column(QStringLiteral("docSetID"), docSetID);
  source.Int64Column(QStringLiteral("sourceID"), sourceID);
  source.BooleanColumn(QStringLiteral("hasUnacknowledgedChanges"), false);
  const bool added = Transaction(db).Run([&] {
    if (!db.InsertRecord(QStringLiteral("docSetSources"), source) ||
        !DB_Routines::DeleteDocSetSourceComponents(&db, docSetID, sourceID))
      return false;
    return CreateWholeSourceSelectionInDB(&db, sourceID, docSetID);
  });
  if (!added) fail("the set's selection was not stored");
  return docSetID;
}

// The options a new set's panel shows with the built-in template and the
// style chosen, saved as the panel saves them before a build.
void StoreOptions(SQLiteDatabase& db, qint64 docSetID, bool markdown, bool replace) {
  using Opt = zobDocSetOptions;
  zobDocSetOptions options;
  options.AddOption(Opt::kTemplateIsCustom, QString());
  options.AddOption(Opt::kTemplateSet, zobTemplates::kBuiltInTemplateDisplayName);
  options.AddOption(Opt::kStyle, kStyle);
  options.AddOption(Opt::kDefaultReferencingPath, QString());
  options.AddOption(Opt::kTopLevelFolderName, QString());
  options.AddOption(Opt::kTopLevelBreadcrumbName, QString());
  if (markdown) options.AddOption(Opt::kUseMultiMarkdown, QStringLiteral("1"));
  if (replace) options.AddOption(Opt::kReplaceEarlierOutput, QStringLiteral("1"));
  if (!StoreDocSetOptions(&db, docSetID, options, true)) fail("the options were not stored");
}

// The window's checks, then the build thread run to its end; its phases,
// and what it wrote in place into `files`.
BuildDocFilesThread::PhaseTimes Build(SQLiteDatabase& db, qint64 docSetID, const QString& folder,
                                      ReplacedOutputFolder::Counts& files) {
  if (!DB_Routines::MissingTemplateInfoForDocSet(&db, docSetID).isEmpty()) fail("the set has template problems");
  if (DB_Routines::CountSourcesForDocSet(&db, docSetID) < 1) fail("the set has no sources");
  BuildDocFilesThread thread(&db, docSetID, FileLocation(folder), false);
  thread.start();
  thread.wait();
  if (!thread.FinishedSuccessfully()) fail("the build failed: " + thread.FailureCause());
  files = thread.InPlaceCounts();
  return thread.Times();
}

void TakeBuildPhases(const BuildDocFilesThread::PhaseTimes& build, Figures& figures) {
  figures.phases[kLoaded] = build.loadingNanoseconds;
  figures.phases[kRendered] = build.renderingNanoseconds;
  figures.phases[kWritten] = build.writingNanoseconds;
}

void TakeWhole(qint64 whole, Figures& figures) {
  figures.whole = whole;
  figures.between = figures.whole;
  for (const qint64 phase : figures.phases) figures.between -= phase;
}

// One road from the manifest to pages in `folder`, from a new database.
Figures RunRoad(const QString& manifest, bool markdown, bool replace, const QString& folder) {
  Figures figures;
  QElapsedTimer whole;
  whole.start();
  Stopwatch clock;
  auto db = NewDatabase(QDir(folder).filePath(QStringLiteral("road.zobrin")));
  const qint64 sourceID = AddSource(*db, manifest);
  figures.phases[kStore] += clock.Lap();
  {
    const Scan scan = RunScan(*db, manifest, sourceID);
    figures.phases[kScan] = clock.Lap() - db->comparingNanoseconds;
    figures.phases[kStore] += db->comparingNanoseconds;
    StoreScan(*db, sourceID, scan, manifest);
    // The window lets go of the project and the changes once stored.
  }
  figures.phases[kStore] += clock.Lap();

  const qint64 docSetID = AddDocSetOfSource(*db, QFileInfo(manifest).completeBaseName(), sourceID);
  StoreOptions(*db, docSetID, markdown, replace);
  figures.phases[kSelection] = clock.Lap();

  TakeBuildPhases(Build(*db, docSetID, folder, figures.files), figures);
  TakeWhole(whole.nsecsElapsed(), figures);
  return figures;
}

// The road again after the project changed, as the window goes it: the
// changed project rescanned and stored into the road's database, and the
// set built into the same folder. The source and the set are the road's
// first ones.
Figures RunRebuild(const QString& changedManifest, const QString& folder) {
  Figures figures;
  QElapsedTimer whole;
  whole.start();
  Stopwatch clock;
  auto db = std::make_unique<TimedDatabase>(zobDatabase::OpenExisting,
                                            FileLocation(QDir(folder).filePath(QStringLiteral("road.zobrin"))));
  {
    const Scan scan = RunScan(*db, changedManifest, 1);
    figures.phases[kScan] = clock.Lap() - db->comparingNanoseconds;
    figures.phases[kStore] += db->comparingNanoseconds;
    StoreScan(*db, 1, scan, changedManifest);
  }
  figures.phases[kStore] += clock.Lap();
  TakeBuildPhases(Build(*db, 1, folder, figures.files), figures);
  TakeWhole(whole.nsecsElapsed(), figures);
  return figures;
}

// What the road made: stored items and written pages.
QString Made(const QString& folder) {
  zobDatabase db(zobDatabase::OpenExisting, FileLocation(QDir(folder).filePath(QStringLiteral("road.zobrin"))));
  const auto count = [&db](const QString& table) {
    const RowSetRef rows = db.SQLSelect("SELECT COUNT(*) AS n FROM " + table);
    return rows ? rows->Int64Column(QStringLiteral("n")) : 0;
  };
  qint64 pages = 0;
  qint64 bytes = 0;
  for (QDirIterator it(folder, {QStringLiteral("*.html")}, QDir::Files, QDirIterator::Subdirectories); it.hasNext();) {
    bytes += QFileInfo(it.next()).size();
    ++pages;
  }
  return QString("%1 elements, %2 members stored and selected (%3); %4 pages, %5 MB")
      .arg(count("elements"))
      .arg(count("subelements"))
      .arg(count("docSetSubElements"))
      .arg(pages)
      .arg(bytes / 1e6, 0, 'f', 1);
}

qint64 PeakMemoryKilobytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

void PrintHeader() {
  QString line = QString("%1").arg(QString(), -15);
  for (const char* name : kPhaseNames) line += QString("%1").arg(QString::fromLatin1(name), 10);
  out << line << QString("%1%2  (seconds)\n").arg("between", 10).arg("whole", 10);
}

void PrintRow(const QString& label, const Figures& figures, const QString& note = QString()) {
  QString line = QString("%1").arg(label, -15);
  for (const qint64 phase : figures.phases) line += QString("%1").arg(phase / 1e9, 10, 'f', 3);
  line += QString("%1%2").arg(figures.between / 1e9, 10, 'f', 3).arg(figures.whole / 1e9, 10, 'f', 3);
  out << line << (note.isEmpty() ? QString() : "  " + note) << '\n';
  out.flush();
}

// Each phase and the whole chosen on its own over the runs: the least, or
// the middle one (the upper of the two middles for an even count).
Figures Pick(const std::vector<Figures>& runs, bool median) {
  const auto pick = [&](auto value) {
    std::vector<qint64> values;
    for (const Figures& run : runs) values.push_back(value(run));
    std::sort(values.begin(), values.end());
    return median ? values[values.size() / 2] : values.front();
  };
  Figures picked;
  for (int i = 0; i < kPhaseCount; ++i) picked.phases[i] = pick([i](const Figures& f) { return f.phases[i]; });
  picked.between = pick([](const Figures& f) { return f.between; });
  picked.whole = pick([](const Figures& f) { return f.whole; });
  return picked;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const Arguments args = Parse(app.arguments());

  BundleResources::setResourcesFolderForTesting(QStringLiteral(ZOBRIN_RESOURCES_DIR));
  zobTemplates::Initialize(FileLocation());
  BuiltInXojoTypeTable::Shared().SetupBuiltInXojoTypes();
  if (!zobTemplates::TemplateWithStyleExists(zobTemplates::BuiltIn, zobTemplates::kBuiltInTemplateDisplayName, kStyle))
    fail("the built-in template set is missing from " ZOBRIN_RESOURCES_DIR);

  QTemporaryDir temporary;
  if (!temporary.isValid()) fail("no temporary folder");
  const QString manifest =
      args.manifest.isEmpty() ? GenerateProject(args, temporary.filePath(QStringLiteral("project"))) : args.manifest;
  if (!QFileInfo(manifest).isFile()) fail("no manifest " + manifest);
  const bool rebuild = args.rebuildPercent >= 0;
  const QString changedManifest =
      rebuild ? GenerateProject(args, temporary.filePath(QStringLiteral("changed")), args.rebuildPercent) : QString();
  out << "project: " << manifest << "; Markdown " << (args.markdown ? "on" : "off") << "; runs: " << args.runs
      << ", each from a new database\n";

  std::vector<Figures> runs;
  std::vector<Figures> rebuilds;
  try {
    PrintHeader();
    for (int run = 1; run <= args.runs; ++run) {
      const QString folder = args.keep.isEmpty() ? temporary.filePath("run" + QString::number(run))
                                                 : QDir(args.keep).filePath("run" + QString::number(run));
      if (QFileInfo::exists(folder)) fail(folder + " exists already");
      if (!QDir().mkpath(folder)) fail("cannot make " + folder);
      runs.push_back(RunRoad(manifest, args.markdown, rebuild, folder));
      // The build frees its rendered set behind its back; that must not
      // run into the next road.
      BackgroundRelease::WaitUntilIdle();
      PrintRow("run " + QString::number(run), runs.back(),
               QString("peak %1 MB").arg(PeakMemoryKilobytes() / 1024.0, 0, 'f', 0));
      if (run == 1) out << "  made: " << Made(folder) << '\n';
      if (rebuild) {
        rebuilds.push_back(RunRebuild(changedManifest, folder));
        BackgroundRelease::WaitUntilIdle();
        const ReplacedOutputFolder::Counts& files = rebuilds.back().files;
        PrintRow("rebuild", rebuilds.back(),
                 QString("%1 files written, %2 unchanged, %3 removed")
                     .arg(files.written)
                     .arg(files.unchanged)
                     .arg(files.removed));
      }
      if (args.keep.isEmpty()) QDir(folder).removeRecursively();
    }
  } catch (const RuntimeException& e) {
    fail(QStringLiteral("error: ") + e.Message());
  }
  PrintRow("best", Pick(runs, false));
  PrintRow("median", Pick(runs, true));
  if (rebuild) {
    PrintRow("rebuild best", Pick(rebuilds, false));
    PrintRow("rebuild median", Pick(rebuilds, true));
  }
  out << "peak memory (ru_maxrss): " << QString::number(PeakMemoryKilobytes() / 1024.0, 'f', 0) << " MB\n";
  return 0;
}
