/*
 * Loads a documentation set from the database and renders it in memory, all from within the
 * constructor. The options are read first because they choose the template set, style and links;
 * then come the sources, the parsed main template and the rendering, which makes one output per
 * source. Sources and outputs are lists in the same order, so one index finds a source and its
 * pages. The remaining methods here mostly answer from these lists, the options and the template
 * set.
 */
#include "docbuild/DocSetProcessor.h"

#include "pages/ElementHierarchy.h"

#include "docbuild/OtherReferencedInfo.h"
#include "docbuild/OverviewPages.h"
#include "docbuild/RenderObserver.h"
#include "docbuild/RenderThreadServices.h"
#include "docbuild/NavTree.h"
#include "docbuild/SearchIndex.h"
#include "docbuild/SourceCodeTable.h"
#include "markdown/ConversionMemo.h"
#include "markdown/mmd.h"
#include "pages/DocSetSourceContents.h"
#include "pages/ElementHierarchy.h"
#include "pages/OutputNames.h"
#include "pages/zobSourceDocOutput.h"
#include "model/rbElementCore.h"
#include "model/rbSubElement.h"
#include "platform/BackgroundRelease.h"
#include "platform/KillableThread.h"
#include "platform/SharedExceptions.h"
#include "platform/TextCase.h"
#include "platform/ThreadBudget.h"
#include "platform/sqlite/RowSet.h"
#include "platform/sqlite/SQLiteDatabase.h"
#include "selection/zobDocSetOptions.h"
#include "templates/MemberTable.h"
#include "templates/PageText.h"
#include "templates/ParallelPasses.h"
#include "templates/TemplateExceptions.h"
#include "templates/zobTemplates.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSet>
#include <algorithm>
#include <exception>

namespace {

// The files a build writes beside the source folders; a source folder of
// that name would be renamed aside by the file, or the other way round.
const QString kFilesBesideSourceFolders[] = {QStringLiteral("index.html"), QStringLiteral("Zobrin_style.css")};

// Records the texts the items hand to the converter, converting nothing, so
// that they can be converted ahead of their use.
class MarkdownTextCollector : public mmd::ConversionHook {
 public:
  // The empty answer reaches callers only while the collector is installed as the hook, and
  // CollectMarkdownTexts discards it.
  QString Convert(const QString& markdown) override {
    texts.append(markdown);
    return QString();
  }
  QStringList texts;
};

// Works by side effect: the answers are thrown away, and what counts is the Markdown that passes
// through the current conversion hook while they are made.
void CollectMarkdownTexts(const rbCore& item) {
  // The keys whose answers are converted from Markdown; each item answers
  // those of its kind and nothing for the others.
  for (const char* key : {"MMD_NOTE", "MMD_COMMENTS", "MMD_SHARED_NOTE_PART"}) item.GetInfo(QString::fromLatin1(key));
  // And a member's converted summary line (MMD_SUMMARY).
  if (const QString summary = MemberTable::SummaryMarkdown(item); !summary.isEmpty()) mmd::Multimarkdown(summary);
}

}  // namespace

DocSetProcessor::DocSetProcessor(SQLiteDatabase* db, qint64 docSetID, bool includeComments,
                                 bool loadReferencedSets, LinksResolved links, RenderObserver* observer,
                                 const LanguageReferenceLinks& referenceLinks) {
  // A build stopped while this loads or renders (a kill above all) frees
  // what it holds by then behind the thread's back, as a finished build
  // does, so the thread ends without first going through every free.
  struct ReleaseWhenUnwinding {
    DocSetProcessor& processor;
    // The guard compares with the count at entry, not with zero. If the processor is built while
    // one exception is already unwinding, the count starts at 1, and only 2 means that this
    // constructor is being left by an exception. The guard is needed because the destructor does
    // not run for an object whose constructor throws.
    const int uncaught = std::uncaught_exceptions();
    ~ReleaseWhenUnwinding() {
      if (std::uncaught_exceptions() > uncaught) processor.ReleaseInBackground();
    }
  } releaseWhenUnwinding{*this};
  PageStack pageStack;
  if (db == nullptr) return;
  QElapsedTimer loading;
  loading.start();
  // Set before loading, since LoadDocSetData takes the id from this member.
  pDocSetID = docSetID;
  LoadDocSetData(db);
  if (loadReferencedSets) LoadOtherReferencedDocSetsInfo(db);
  // The rows the set was read from are freed, and the rendering threads
  // would take new memory beside them.
  BackgroundRelease::ReturnFreedMemory();
  pLoadingNanoseconds = loading.nsecsElapsed();

  // Without options (an id below 1) there is nothing to build.
  if (!pDocSetOptions) throw BadParametersException();
  pReferenceLinks = DocSetOptionAsBoolean(zobDocSetOptions::kNoLanguageReferenceLinks) ? LanguageReferenceLinks::None()
                                                                                        : referenceLinks;
  const QString templateName = pDocSetOptions->GetOption(zobDocSetOptions::kTemplateSet);
  const auto kind = DocSetOptionAsBoolean(zobDocSetOptions::kTemplateIsCustom) ? zobTemplates::Custom
                                                                               : zobTemplates::BuiltIn;
  pTemplateSet = zobTemplates::GetTemplateSet(kind, templateName);
  pStyleName = pDocSetOptions->GetOption(zobDocSetOptions::kStyle);
  if (!pTemplateSet || pStyleName.trimmed().isEmpty()) throw TemplateProcessingException();

  pIncludeComments = includeComments;
  const QString mainTemplate = QString::fromUtf8(pTemplateSet->MainTemplateContents());
  try {
    ParseRoot(mainTemplate, pTemplateSet.get(), pStyleName, pageStack);
  } catch (TemplateFault& fault) {
    // The fault is caught by reference and rethrown as the same object, so the file name and
    // template text added here reach the caller.
    fault.InFile(kMainTemplateFileName, mainTemplate);
    throw;
  }
  pOverviewPages = std::make_unique<OverviewPages>(*pTemplateSet, pStyleName);
  // No overview pages and no object are made the same case, so later code tests only the pointer.
  if (pOverviewPages->IsEmpty()) pOverviewPages.reset();
  ProcessDocSet(links, observer);
}

DocSetProcessor::~DocSetProcessor() = default;

// Moves the three large lists into one shared object and hands that over, which leaves the members
// empty and quick to destroy. It runs while an exception unwinds, where a second one escaping
// would end the program; hence noexcept and the catch of everything.
void DocSetProcessor::ReleaseInBackground() noexcept {
  struct Held {
    std::vector<std::unique_ptr<DocSetSourceContents>> contents;
    std::vector<std::unique_ptr<OtherReferencedInfo>> referenced;
    std::vector<std::unique_ptr<zobSourceDocOutput>> outputs;
  };
  try {
    BackgroundRelease::Release(std::make_shared<Held>(
        Held{std::move(pDocSetSourceContents), std::move(pOtherReferencedDocSetInfos), std::move(pSourceDocOutputs)}));
  } catch (...) {
    // Whatever could not be handed over is freed here.
  }
}

void DocSetProcessor::LoadDocSetData(SQLiteDatabase* db) {
  // For an id below 1 the options stay null, which the constructor turns into
  // BadParametersException.
  if (db == nullptr || pDocSetID < 1) return;
  pDocSetOptions = std::make_unique<zobDocSetOptions>(db, pDocSetID);
  pAnswers = RememberedAnswers();

  const RowSetRef set = db->SQLSelect("SELECT * from docSets WHERE id=" + QString::number(pDocSetID));
  // The options are already set here, so a set without a row does not raise: the constructor goes
  // on with no sources and an empty display name.
  if (db->Error() || !set || set->AtEnd() || set->RowCount() > 1) return;
  // The first name that is not blank wins: a breadcrumb name of two spaces and a set name "Manual"
  // give "Manual". Trimming serves the test only; the name is kept with its spaces.
  const QString breadcrumbName = pDocSetOptions->GetOption(zobDocSetOptions::kTopLevelBreadcrumbName);
  const QString setName = set->TextColumn(QStringLiteral("name"));
  if (!breadcrumbName.trimmed().isEmpty())
    pDocSetDisplayName = breadcrumbName;
  else if (!setName.trimmed().isEmpty())
    pDocSetDisplayName = setName;
  else
    pDocSetDisplayName = QStringLiteral("Top");

  // The id settles equal sort orders, so the order is the same on every build; the numbers added
  // to folder names depend on it. The left join keeps a row whose source has no entry in the
  // sources table, with no source name.
  const RowSetRef sources = db->SQLSelect(
      "SELECT docSetSources.sourceID, docSetSources.folderName, docSetSources.displayName, sources.name AS "
      "sourceName FROM docSetSources LEFT JOIN sources ON sources.id = docSetSources.sourceID WHERE docSetID=" +
      QString::number(pDocSetID) + " ORDER BY docSetSources.sortOrder,docSetSources.id");
  if (db->Error() || !sources) return;
  // Made before the loop, which adds each source to the table as it is loaded; without the option
  // it stays null and SourceCodeOf answers null.
  if (pDocSetOptions->IsOptionAsBooleanTrue(zobDocSetOptions::kShowSourceCode))
    pSourceCode = std::make_unique<SourceCodeTable>(pDocSetOptions->GetOption(zobDocSetOptions::kSourceLinkAddress));
  for (; !sources->AtEnd(); sources->MoveNext()) {
    pDocSetSourceContents.push_back(std::make_unique<DocSetSourceContents>(
        db, pDocSetID, sources->Int64Column(QStringLiteral("sourceID")), sources->TextColumn(QStringLiteral("sourceName")),
        sources->TextColumn(QStringLiteral("folderName")), sources->TextColumn(QStringLiteral("displayName"))));
    // Stored locations resolve from the folder a rescan resolves them from.
    if (pSourceCode)
      pSourceCode->AddSource(*db, sources->Int64Column(QStringLiteral("sourceID")), *pDocSetSourceContents.back(),
                             QCoreApplication::applicationDirPath());
    yieldPoint();
  }
}

// Everything the pages read is prepared first: converted Markdown, sources ready for several
// threads, and the language scopes. The index and tree files come last because they are drawn from
// the finished rendering.
void DocSetProcessor::ProcessDocSet(LinksResolved links, RenderObserver* observer) {
  const bool markdown = DocSetOptionAsBoolean(zobDocSetOptions::kUseMultiMarkdown);
  if (markdown) ConvertMarkdownAhead();
  // How many threads a loop asks the budget for at most.
  pRenderThreads = markdown ? 1 : ThreadBudget::Machine().Cores();
  // Done here, on the build's thread, before any rendering thread exists to read the sources; with
  // one thread there is nothing to prepare for.
  if (pRenderThreads > 1)
    for (const auto& contents : pDocSetSourceContents) contents->PrepareForReadsFromThreads();
  std::vector<const ElementHierarchy*> hierarchies;
  for (const auto& contents : pDocSetSourceContents) hierarchies.push_back(&contents->Hierarchy());
  pLanguageScopes = LanguageScopes(std::move(hierarchies));
  try {
    RenderSources(observer);
  } catch (const PassesNeedOneThread&) {
    // A pass rendered apart changed what the passes after it see: the set
    // renders again, every pass in order.
    pRenderThreads = 1;
    pAnswers = RememberedAnswers();
    RenderSources(observer);
  }
  // The search index reads the links recorded for the items, never the
  // pages' text.
  if (links == LinksResolved::InConstructor) ResolveLinks();
  SearchIndex::AddIndexFiles(*this);
  NavTree::AddTreeFiles(*this);
}

// Can run twice for one set, so it begins by dropping the outputs of an earlier attempt. All
// outputs are made before the first page renders, because HasItemType searches every one of them:
// a page of the first source may name a type of the third.
void DocSetProcessor::RenderSources(RenderObserver* observer) {
  pSourceDocOutputs.clear();
  MakeSourceDocOutputs();
  if (observer != nullptr) observer->OutputsMade(*this);
  const qint64 count = CountDocSetSources();
  for (qint64 i = 1; i <= count; ++i) {
    DocSetSourceContents* contents = GetDocSetSourceContents(i);
    zobSourceDocOutput* output = GetSourceDocOutput(i);
    if (contents == nullptr || output == nullptr) continue;
    // Item-info entries and breadcrumb names are page text: the names the
    // user gave are encoded once here.
    const QString sourceName = PageText::FromText(contents->DisplayName());
    ItemInfo info;
    info.insert(QStringLiteral("SOURCE_NAME"), sourceName);
    if (pOverviewPages) pOverviewPages->AddPageLinks(info);
    // Comes before the main page so that the trail starts with the set's own index, which lies one
    // folder above the source's pages.
    if (DocSetOptionAsBoolean(zobDocSetOptions::kCreateTopBreadcrumb))
      output->AddToCurrentFileHeirarchy(std::make_shared<GeneratedFileInfo>(
          PageText::FromText(DocSetDisplayName()), QStringLiteral("../index.html"), QString()));
    const GeneratedFileInfoRef mainPage = output->AddFileWithName(sourceName, QStringLiteral("index"), QString());
    output->AddToCurrentFileHeirarchy(mainPage);
    // The overview pages are filed before the main page renders but rendered after it, from what
    // File returned.
    const OverviewPages::Filed overview = pOverviewPages ? pOverviewPages->File(*contents, *output) : OverviewPages::Filed();
    // A copy taken before the main template runs, so the overview pages start from the source's
    // own entries whatever happens to info meanwhile.
    const ItemInfo sourceInfo = info;
    if (mainPage)
      mainPage->SetContents(ProcessSubnodes(nullptr, contents, 0, info, output, *this),
                            pTemplateSet->MainTemplateContents());
    if (pOverviewPages) pOverviewPages->Render(overview, *contents, *output, sourceInfo, *this);
    yieldPoint();
  }
}

void DocSetProcessor::MakeSourceDocOutputs() {
  QSet<QString> usedNames;
  // The names of the files beside the folders count as taken from the start, so a source folder
  // "index.html" becomes "index.html-2".
  for (const QString& file : kFilesBesideSourceFolders) usedNames.insert(textKey(file));
  for (const auto& contents : pDocSetSourceContents) {
    const QString base = contents->FolderName();
    QString name = base;
    // Each try starts again from the base name. Folders "Core", "core" and "Core" become "Core",
    // "core-2" and "Core-3": for the third, "Core-2" is refused because it equals "core-2" without
    // regard to case.
    for (int n = 2; usedNames.contains(textKey(name)); ++n) name = base + u'-' + QString::number(n);
    usedNames.insert(textKey(name));
    pSourceDocOutputs.push_back(std::make_unique<zobSourceDocOutput>(name, contents->BuildItemTypeCheckLookup()));
    yieldPoint();
  }
}

void DocSetProcessor::ConvertMarkdownAhead() const {
  auto* memo = dynamic_cast<mmd::ConversionMemo*>(mmd::CurrentConversionHook());
  // Without a conversion memo as the current hook there is nowhere to keep converted texts, so
  // nothing is collected and the pages convert as they ask.
  if (memo == nullptr) return;
  MarkdownTextCollector collector;
  {
    // The inner block ends the collector's time as the hook before ConvertAhead runs; the memo was
    // fetched above, while it was still the current hook.
    mmd::ScopedConversionHook collecting(&collector);
    for (const auto& contents : pDocSetSourceContents) {
      for (const auto& element : contents->GetAllElements()) {
        CollectMarkdownTexts(*element);
        for (const auto& member : element->GetAllSubElements()) CollectMarkdownTexts(*member);
        yieldPoint();
      }
    }
  }
  memo->ConvertAhead(collector.texts);
}

bool DocSetProcessor::DocSetOptionAsBoolean(const QString& name) const {
  // Asked by name for nearly every member ("ShowScope") and page
  // ("useMultiMarkdown"); the options are read once, when the set is loaded.
  return pAnswers.OptionAsBoolean(*this, name);
}

std::optional<bool> DocSetProcessor::StoredOptionAsBoolean(const QString& name) const {
  if (!pDocSetOptions) return std::nullopt;
  return pDocSetOptions->IsOptionAsBooleanTrue(name);
}

const ItemSourceCode* DocSetProcessor::SourceCodeOf(const rbCore& item) const {
  return pSourceCode ? pSourceCode->Find(item) : nullptr;
}

// The services are built on this processor itself, so it has to outlive the thread that uses them.
std::unique_ptr<TemplateBuildServices> DocSetProcessor::ForRenderThread() const {
  return std::make_unique<RenderThreadServices>(*this);
}

qint64 DocSetProcessor::CountDocSetSources() const { return static_cast<qint64>(pDocSetSourceContents.size()); }
qint64 DocSetProcessor::CountSourceDocOutputs() const { return static_cast<qint64>(pSourceDocOutputs.size()); }

// With three sources, 1 to 3 give a source, and 0 and 4 give null. The processor keeps ownership.
DocSetSourceContents* DocSetProcessor::GetDocSetSourceContents(qint64 index1) const {
  return index1 < 1 || index1 > CountDocSetSources() ? nullptr : pDocSetSourceContents[index1 - 1].get();
}

// The pointer is good only until RenderSources starts again, which destroys the outputs; whoever
// keeps one must take the new one when OutputsMade is called.
zobSourceDocOutput* DocSetProcessor::GetSourceDocOutput(qint64 index1) const {
  return index1 < 1 || index1 > CountSourceDocOutputs() ? nullptr : pSourceDocOutputs[index1 - 1].get();
}

bool DocSetProcessor::CreateAuxFiles(const FileLocation& folder) const {
  return pTemplateSet && pTemplateSet->CreateAuxFiles(folder);
}

std::vector<std::pair<QString, QByteArray>> DocSetProcessor::AuxFiles() const {
  std::vector<std::pair<QString, QByteArray>> files;
  if (pTemplateSet)
    for (const auto& [name, contents] : pTemplateSet->AuxFiles()) files.emplace_back(name, contents);
  return files;
}

QString DocSetProcessor::GetStyleContents() const {
  return pTemplateSet ? QString::fromUtf8(pTemplateSet->StyleContents(pStyleName)) : QString();
}

QString DocSetProcessor::MultiSourceIndexTemplateContents() const {
  return pTemplateSet ? QString::fromUtf8(pTemplateSet->MultiSourceIndexContents()) : QString();
}

// The set's own types are looked up in the outputs, so they are found only once
// MakeSourceDocOutputs has run. Referenced sets are asked after them.
bool DocSetProcessor::HasItemType(const QString& name) const {
  if (name.isEmpty()) return false;
  for (const auto& output : pSourceDocOutputs) {
    if (output->HasItemType(name)) return true;
    yieldPoint();
  }
  for (const auto& other : pOtherReferencedDocSetInfos) {
    if (other->HasItemType(name)) return true;
    yieldPoint();
  }
  return false;
}

// Takes the option, then the display name, each trimmed and turned into a folder name by
// OutputFolderName. A blank option with the display name " Manual " passes "Manual" on; with both
// blank the answer is "Top" as it stands.
QString DocSetProcessor::TopLevelFolderName() const {
  const QString option =
      pDocSetOptions ? pDocSetOptions->GetOption(zobDocSetOptions::kTopLevelFolderName).trimmed() : QString();
  if (!option.isEmpty()) return OutputFolderName(option, OutputFolderKind::TopLevel);
  const QString displayName = pDocSetDisplayName.trimmed();
  if (!displayName.isEmpty()) return OutputFolderName(displayName, OutputFolderKind::TopLevel);
  return QStringLiteral("Top");
}
