#include "docbuild/OverviewPages.h"

#include "elements/rbInterface.h"
#include "pages/DocSetSourceContents.h"
#include "pages/OutputNames.h"
#include "pages/zobSourceDocOutput.h"
#include "platform/KillableThread.h"
#include "platform/KindCast.h"
#include "platform/TextCase.h"
#include "templates/OverviewPage.h"
#include "templates/ParallelChunks.h"
#include "templates/ParallelPasses.h"
#include "templates/PageText.h"
#include "templates/TemplateBuildServices.h"
#include "templates/TemplateExceptions.h"
#include "templates/zobTemplateSet.h"

#include <algorithm>
#include <numeric>

namespace {

struct Known {
  const QString& baseName;
  const char* title;
  const char* linkEntry;
};

enum Kind : size_t { kHierarchy, kMembers, kCoverage };

const Known kKnown[] = {{OverviewPage::kHierarchyPage, "Class hierarchy", "HIERARCHY_PAGE"},
                        {OverviewPage::kMembersPage, "Index of members", "MEMBERS_PAGE"},
                        {OverviewPage::kCoveragePage, "Documentation coverage", "COVERAGE_PAGE"}};

QString LetterTitle(const QString& letter) { return QStringLiteral("Members: ") + letter; }

ElementVector InterfacesByName(const ElementVector& elements) {
  ElementVector interfaces;
  for (const ElementRef& element : elements)
    if (KindCast<rbInterface>(element.get())) interfaces.append(element);
  std::stable_sort(interfaces.begin(), interfaces.end(), [](const ElementRef& a, const ElementRef& b) {
    return textKey(a->GetFullName()) < textKey(b->GetFullName());
  });
  return interfaces;
}

// How many rows the page's loops show, roughly: what rendering it costs.
qint64 RowsShown(const OverviewPages::Filed::Page& page, const OverviewData& data) {
  switch (page.kind) {
    case kHierarchy:
      return data.classRows.size() + data.interfaces.size();
    case kMembers: {
      qint64 rows = 0;
      for (const MemberIndex::Group& group : data.groups)
        if (page.letter.isEmpty() ? !data.split : group.letter == page.letter) rows += group.entries.size();
      return rows;
    }
    case kCoverage:
      return data.coverage.rows.size() + data.coverage.totals.total;
    default:
      return 0;
  }
}

}  // namespace

QList<std::pair<QString, QString>> OverviewPages::TreeEntries() const {
  QList<std::pair<QString, QString>> entries;
  for (const Template& page : pPages)
    if (page.tree) entries.append({page.baseName + QStringLiteral(".html"), page.title});
  return entries;
}

OverviewPages::OverviewPages(const zobTemplateSet& set, const QString& styleName) {
  for (const Known& known : kKnown) {
    Template page{known.baseName, QString::fromLatin1(known.title), QString::fromLatin1(known.linkEntry),
                  set.SubPageTemplateContents(known.baseName), nullptr};
    if (!set.HasSubPageTemplate(known.baseName)) {
      pPages.push_back(std::move(page));  // kept empty, so a kind keeps its position
      continue;
    }
    const QString text = QString::fromUtf8(page.text);
    PageStack pageStack;
    try {
      page.tree = std::make_unique<TemplateNode>(text, &set, styleName, pageStack);
    } catch (TemplateFault& fault) {
      fault.InFile(known.baseName + QStringLiteral(".html"), text);
      throw;
    }
    pPages.push_back(std::move(page));
  }
  if (std::none_of(pPages.begin(), pPages.end(), [](const Template& page) { return page.tree != nullptr; }))
    pPages.clear();
}

OverviewPages::~OverviewPages() = default;

void OverviewPages::AddPageLinks(ItemInfo& info) const {
  for (const Template& page : pPages)
    if (page.tree) info.insert(page.linkEntry, PageLink(page.baseName + QStringLiteral(".html")));
}

OverviewPages::Filed OverviewPages::File(const DocSetSourceContents& contents, zobSourceDocOutput& output) const {
  Filed filed;
  for (size_t kind = 0; kind < pPages.size(); ++kind) {
    const Template& page = pPages[kind];
    if (!page.tree) continue;
    filed.pages.push_back({kind, QString(), output.AddFileWithName(PageText::FromText(page.title), page.baseName, QString())});
    if (kind != kMembers) continue;
    qsizetype items = 0;
    filed.letters = MemberIndex::Letters(contents.GetAllElements(), &items);
    filed.split = items > MemberIndex::kEntriesOnOnePage;
    if (!filed.split) continue;
    for (const QString& letter : filed.letters)
      filed.pages.push_back({kind, letter,
                             output.AddFileWithName(PageText::FromText(LetterTitle(letter)),
                                                    OverviewPage::LetterPageName(letter), QString())});
  }
  return filed;
}

void OverviewPages::Render(const Filed& filed, const DocSetSourceContents& contents, zobSourceDocOutput& output,
                           ItemInfo info, TemplateBuildServices& services) const {
  if (filed.pages.empty()) return;
  const ElementVector elements = contents.GetAllElements();
  auto data = std::make_shared<OverviewData>();
  data->letters = filed.letters;
  data->split = filed.split;
  const auto has = [&](size_t kind) {
    return std::any_of(filed.pages.begin(), filed.pages.end(),
                       [kind](const Filed::Page& page) { return page.kind == kind && page.letter.isEmpty(); });
  };
  const bool hierarchy = has(kHierarchy), members = has(kMembers), coverage = has(kCoverage);
  // The three parts read the elements and the output only: the index (the
  // largest, itself shared out) on this thread, the others beside it.
  const int threads = services.RenderThreads();
  ParallelChunks::RunBeside(
      threads,
      [&] {
        if (hierarchy) {
          data->classRows = ClassTree::Rows(elements, contents.Hierarchy());
          data->interfaces = InterfacesByName(elements);
        }
        if (coverage) data->coverage = MemberCoverage::ForElements(elements);
      },
      [&] {
        if (members) data->groups = MemberIndex::Build(elements, output, threads);
      });
  const auto totals = data->coverage.totals;
  info.insert(QStringLiteral("COVERAGE_LINE"), PageText::FromText(MemberCoverage::Line(totals)));
  info.insert(QStringLiteral("COVERAGE_DOCUMENTED_TOTAL"), MemberCoverage::WithThousands(totals.documented));
  info.insert(QStringLiteral("COVERAGE_PUBLIC_TOTAL"), MemberCoverage::WithThousands(totals.total));
  info.insert(QStringLiteral("COVERAGE_PERCENT_TOTAL"), QString::number(MemberCoverage::Percent(totals)));
  if (data->split) info.insert(QStringLiteral("MEMBER_INDEX_SPLIT"), QStringLiteral("1"));
  if (!data->classRows.isEmpty()) info.insert(QStringLiteral("HIERARCHY_CLASSES"), QStringLiteral("1"));
  if (!data->interfaces.isEmpty()) info.insert(QStringLiteral("HIERARCHY_INTERFACES"), QStringLiteral("1"));
  if (!data->coverage.rows.isEmpty()) info.insert(QStringLiteral("COVERAGE_ROWS"), QStringLiteral("1"));
  qint64 entries = 0;
  for (const MemberIndex::Group& group : data->groups) entries += group.entries.size();
  info.insert(QStringLiteral("MEMBER_INDEX_COUNT"), MemberCoverage::WithThousands(entries));

  // Each page as one pass: the entries and breadcrumbs it sees are those
  // the pages before it left, worked out here in order.
  struct Pass {
    const Template* page;
    GeneratedFileInfoRef file;
    GeneratedFileInfoRef above;  // a letter page's index page in the breadcrumbs
    std::shared_ptr<const OverviewPage> item;
    QString letter;              // "MEMBER_INDEX_LETTER" as the page sees it: the last letter page's
    qint64 rows = 0;             // the rows its loops run over, for the order the threads start the pages in
  };
  std::vector<Pass> passes;
  GeneratedFileInfoRef membersPage;
  QString letter;
  for (const Filed::Page& filedPage : filed.pages) {
    if (!filedPage.file) continue;
    const Template& page = pPages[filedPage.kind];
    const bool letterPage = !filedPage.letter.isEmpty();
    if (filedPage.kind == kMembers && !letterPage) membersPage = filedPage.file;
    if (letterPage) letter = PageText::FromText(filedPage.letter);
    passes.push_back({&page, filedPage.file, letterPage ? membersPage : nullptr,
                      std::make_shared<const OverviewPage>(letterPage ? LetterTitle(filedPage.letter) : page.title,
                                                           data, filedPage.letter),
                      letter, RowsShown(filedPage, *data)});
  }
  // The entries a page sees, which rendering it in order leaves for the next.
  const auto setEntries = [](ItemInfo& into, const Pass& pass) {
    if (!pass.letter.isEmpty()) into.insert(QStringLiteral("MEMBER_INDEX_LETTER"), pass.letter);
    into.insert(QStringLiteral("LINK"), PageLink(pass.file->FileName()));
  };
  const ParallelPasses::RenderPass render = [&](QString& text, qint64 position1, ItemInfo& passInfo,
                                                zobSourceDocOutput* passOutput, TemplateBuildServices& passServices) {
    const Pass& pass = passes[static_cast<size_t>(position1 - 1)];
    // Rendered in order, into the output, the page leaves its entries set
    // for the next page as it always has; rendered apart, on a copy.
    ItemInfo apart;
    ItemInfo& pageInfo = passOutput == &output ? passInfo : (apart = passInfo);
    setEntries(pageInfo, pass);
    // A letter's page sits below the index's first page in the breadcrumbs.
    if (pass.above) passOutput->AddToCurrentFileHeirarchy(pass.above);
    passOutput->AddToCurrentFileHeirarchy(pass.file);
    text += pass.page->tree->ProcessSubnodes(pass.item.get(), &contents, 0, pageInfo, passOutput, passServices);
    passOutput->RemoveLastInCurrentFileHierarchy();
    if (pass.above) passOutput->RemoveLastInCurrentFileHierarchy();
  };
  const auto count = static_cast<qint64>(passes.size());
  // The coverage page, the last, renders after the others, into the output
  // itself, its rows on several threads (one page, as large as the largest
  // few letters together).
  const qint64 apartCount = count > 0 && passes.back().page == &pPages[kCoverage] ? count - 1 : count;
  // A build that renders on one thread (Markdown on) renders its pages in
  // order, whatever the budget would give.
  ThreadBudget::Share share =
      threads > 1 ? ParallelPasses::ThreadsFor(apartCount, threads) : ThreadBudget::Share();
  std::unique_ptr<ParallelPasses> apart;
  if (share.Threads() > 1) {
    std::vector<qint64> longestFirst(static_cast<size_t>(apartCount));
    std::iota(longestFirst.begin(), longestFirst.end(), 1);
    std::stable_sort(longestFirst.begin(), longestFirst.end(),
                     [&](qint64 a, qint64 b) { return passes[a - 1].rows > passes[b - 1].rows; });
    apart = std::make_unique<ParallelPasses>(apartCount, std::move(share), info, output, services, render,
                                             std::move(longestFirst));
  }
  for (qint64 position1 = 1; position1 <= count; ++position1) {
    const Pass& pass = passes[static_cast<size_t>(position1 - 1)];
    QString text;
    if (apart && position1 <= apartCount) {
      apart->TakeInto(text, position1, info, services);
      setEntries(info, pass);
    } else {
      render(text, position1, info, &output, services);
    }
    pass.file->SetContents(text, pass.page->text);
    yieldPoint();
  }
}
