#include "docbuild/OverviewPages.h"

#include "elements/rbInterface.h"
#include "pages/DocSetSourceContents.h"
#include "pages/OutputNames.h"
#include "pages/zobSourceDocOutput.h"
#include "platform/KillableThread.h"
#include "platform/KindCast.h"
#include "platform/TextCase.h"
#include "templates/OverviewPage.h"
#include "templates/PageText.h"
#include "templates/TemplateExceptions.h"
#include "templates/zobTemplateSet.h"

#include <algorithm>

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
  for (const Filed::Page& filedPage : filed.pages) {
    if (!filedPage.letter.isEmpty()) continue;
    if (filedPage.kind == kHierarchy) {
      data->classRows = ClassTree::Rows(elements, contents.Hierarchy());
      data->interfaces = InterfacesByName(elements);
    } else if (filedPage.kind == kMembers) {
      data->groups = MemberIndex::Build(elements, output);
    } else if (filedPage.kind == kCoverage) {
      data->coverage = MemberCoverage::ForElements(elements);
    }
  }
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

  GeneratedFileInfoRef membersPage;
  for (const Filed::Page& filedPage : filed.pages) {
    if (!filedPage.file) continue;
    const Template& page = pPages[filedPage.kind];
    const bool letterPage = !filedPage.letter.isEmpty();
    if (filedPage.kind == kMembers && !letterPage) membersPage = filedPage.file;
    // A letter's page sits below the index's first page in the breadcrumbs.
    if (letterPage && membersPage) output.AddToCurrentFileHeirarchy(membersPage);
    output.AddToCurrentFileHeirarchy(filedPage.file);
    const auto item =
        std::make_shared<const OverviewPage>(letterPage ? LetterTitle(filedPage.letter) : page.title, data, filedPage.letter);
    if (letterPage) info.insert(QStringLiteral("MEMBER_INDEX_LETTER"), PageText::FromText(filedPage.letter));
    info.insert(QStringLiteral("LINK"), PageLink(filedPage.file->FileName()));
    filedPage.file->SetContents(page.tree->ProcessSubnodes(item.get(), &contents, 0, info, &output, services), page.text);
    output.RemoveLastInCurrentFileHierarchy();
    if (letterPage && membersPage) output.RemoveLastInCurrentFileHierarchy();
    yieldPoint();
  }
}
