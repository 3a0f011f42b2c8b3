// The loops of a source's overview pages: the class tree, the interfaces,
// the index of members with its letters, and the documentation coverage.

#include "templates/LoopNode.h"

#include "elements/rbElement.h"
#include "pages/zobSourceDocOutput.h"
#include "model/rbSubElement.h"
#include "pages/OutputNames.h"
#include "pages/OutputShard.h"
#include "platform/KillableThread.h"
#include "platform/KindCast.h"
#include "platform/RuntimeException.h"
#include "templates/KindWords.h"
#include "templates/LinkPlaceholder.h"
#include "templates/OverviewPage.h"
#include "templates/ParallelPasses.h"
#include "templates/TemplateBuildServices.h"

namespace {

// Off is the empty text, not "0".
QString Flag(bool on) { return on ? QStringLiteral("1") : QString(); }

// For numbers that are only displayed. TREE_CLOSES is written with plain QString::number instead,
// because a later loop parses it back with toLongLong, which does not accept thousands separators.
QString Count(qint64 number) { return MemberCoverage::WithThousands(number); }

// Runs the passes in order; on several threads, each into a shard of the
// output, where the build renders on several and the page renders into
// the source's own output (a page rendered apart renders its loops in
// order).
void RunPasses(QString& out, qint64 count, const ParallelPasses::RenderPass& pass, ItemInfo& info,
               zobSourceDocOutput* output, TemplateBuildServices& processor) {
  // Stays null unless the passes are to render on several threads; the loop below tests it to
  // choose between running a pass directly and collecting a finished one.
  std::unique_ptr<ParallelPasses> apart;
  if (output != nullptr && processor.RenderThreads() > 1 && !dynamic_cast<const OutputShard*>(output)) {
    ThreadBudget::Share threads = ParallelPasses::ThreadsFor(count, processor.RenderThreads());
    // The share can come out smaller than the number of render threads asked for. With a single
    // thread nothing is gained, so the passes then run in order on the caller's own output.
    if (threads.Threads() > 1)
      apart = std::make_unique<ParallelPasses>(count, std::move(threads), info, *output, processor, pass);
  }
  // Positions are taken in ascending order in both modes, so the text is appended in list order
  // whichever thread rendered a pass.
  for (qint64 position1 = 1; position1 <= count; ++position1) {
    if (!apart) {
      pass(out, position1, info, output, processor);
      continue;
    }
    apart->TakeInto(out, position1, info, processor);
    yieldPoint();
  }
}

}  // namespace

// Has to agree with the words ProcessOverview handles: a word listed here without a branch there
// falls to its default and renders nothing.
bool LoopNode::IsOverviewLoop() const {
  switch (pWord) {
    case Word::ClassTree:
    case Word::TreeCloses:
    case Word::InterfaceTree:
    case Word::MemberLetters:
    case Word::MemberGroups:
    case Word::MemberIndex:
    case Word::Coverage:
    case Word::Undocumented:
      return true;
    default:
      return false;
  }
}

// Handles the two nested loops first, because their enclosing passes run for a class or an element
// and the item is then no longer the overview page. The remaining loops need the page itself and
// take their data from it.
void LoopNode::ProcessOverview(QString& out, const rbCore* item, const DocSetSourceContents* contents, ItemInfo& info,
                               zobSourceDocOutput* output, TemplateBuildServices& processor) const {
  static const CIKey kCloses(QStringLiteral("TREE_CLOSES"));
  static const CIKey kLetter(QStringLiteral("LETTER"));
  if (pWord == Word::TreeCloses) {
    // As many passes as the tree row says lists end after it.
    const qint64 closes = info.value(kCloses).toLongLong();
    for (qint64 pass = 1; pass <= closes; ++pass) RunPass(out, {}, item, contents, pass, info, output, processor);
    return;
  }
  if (pWord == Word::Undocumented) {
    // Only inside a COVERAGE pass, which runs for the element.
    static const CIKey kCoverageName(QStringLiteral("COVERAGE_NAME"));
    const auto* element = KindCast<rbElementCore>(item);
    // Being run for an element is not enough, as other loops do that too; the name set by the
    // COVERAGE pass shows that this loop is inside one.
    if (!element || info.value(kCoverageName).isEmpty()) return;
    if (!output) throw NilObjectException();
    // Worked out once before the loop, as the fallback for members without a link of their own:
    // the output's link for the element, or else a placeholder for its page.
    QString elementLink = output->ItemLink(element);
    if (elementLink.isEmpty()) elementLink = LinkPlaceholder::ForElementPage(element->GetFullName());
    qint64 pass = 0;
    for (const rbSubElementRef& member : MemberCoverage::Undocumented(*element)) {
      const QString link = output->ItemLink(member.get());
      RunPass(out,
              {{QStringLiteral("UNDOCUMENTED_NAME"), member->GetName()},
               {QStringLiteral("UNDOCUMENTED_KIND"), KindWords::OfMemberType(member->GetTypeID())},
               {QStringLiteral("UNDOCUMENTED_LINK"), link.isEmpty() ? elementLink : link, true}},
              member.get(), contents, ++pass, info, output, processor);
    }
    return;
  }

  const auto* page = KindCast<OverviewPage>(item);
  // For an item that is not an overview page the loops below add nothing to the text.
  if (!page) return;
  const OverviewData& data = page->Data();
  switch (pWord) {
    case Word::ClassTree: {
      qint64 pass = 0;
      for (const ClassTree::Row& row : data.classRows) {
        // A row without an element is a superclass outside the set. Its name and scope come from
        // the row itself, its kind stays empty, and its pass keeps the current item since there is
        // no element to run for.
        const bool outside = !row.element;
        const QString link = outside ? processor.BuildScopedTypeLinkText(row.outsideName, row.outsideScope)
                                     : LinkPlaceholder::ForElementPage(row.element->GetFullName());
        // TREE_CLOSES is left empty, not "0", when no list ends after the row. A TREE_CLOSES loop
        // in the body reads this value to know how many passes to run.
        RunPass(out,
                {{QStringLiteral("TREE_NAME"), outside ? row.outsideName : row.element->GetFullName()},
                 {QStringLiteral("TREE_LINK"), link, true},
                 {QStringLiteral("TREE_KIND"), outside ? QString() : KindWords::OfElementType(row.element->GetTypeID())},
                 {QStringLiteral("TREE_OUTSIDE"), Flag(outside)},
                 {QStringLiteral("TREE_OPENS"), Flag(row.hasChildren)},
                 {QStringLiteral("TREE_CLOSES"), row.closes > 0 ? QString::number(row.closes) : QString()}},
                outside ? item : row.element.get(), contents, ++pass, info, output, processor);
      }
      return;
    }
    case Word::InterfaceTree: {
      qint64 pass = 0;
      // The interfaces are a flat list, so no entries for opening or closing nested lists are set.
      for (const ElementRef& interface : data.interfaces)
        RunPass(out,
                {{QStringLiteral("TREE_NAME"), interface->GetFullName()},
                 {QStringLiteral("TREE_LINK"), LinkPlaceholder::ForElementPage(interface->GetFullName()), true},
                 {QStringLiteral("TREE_KIND"), KindWords::OfElementType(interface->GetTypeID())}},
                interface.get(), contents, ++pass, info, output, processor);
      return;
    }
    case Word::MemberLetters: {
      qint64 pass = 0;
      for (const QString& letter : data.letters) {
        // Remains 0 for a letter that has no group, and the letter still gets its pass.
        qint64 count = 0;
        for (const MemberIndex::Group& group : data.groups)
          if (group.letter == letter) count = group.entries.size();
        // When the index is split, each letter links to its own page. Otherwise the link is a
        // fragment on the current page, built from the same LetterId that MEMBER_GROUPS sets as
        // LETTER_ID, so the two must keep using one function.
        const QString link = data.split ? PageLink(OverviewPage::LetterPageName(letter) + QStringLiteral(".html"))
                                        : u'#' + OverviewPage::LetterId(letter);
        RunPass(out,
                {{QStringLiteral("LETTER"), letter},
                 {QStringLiteral("LETTER_LINK"), link, true},
                 {QStringLiteral("LETTER_COUNT"), Count(count)},
                 {QStringLiteral("LETTER_CURRENT"), Flag(letter == page->Letter())}},
                item, contents, ++pass, info, output, processor);
      }
      return;
    }
    case Word::MemberGroups: {
      qint64 pass = 0;
      // The item stays the overview page rather than changing per group, because a MEMBER_INDEX
      // loop in the body has to find the page again. LETTER tells that loop which group to show.
      for (const MemberIndex::Group* group : page->ShownGroups())
        RunPass(out,
                {{QStringLiteral("LETTER"), group->letter},
                 {QStringLiteral("LETTER_ID"), OverviewPage::LetterId(group->letter), true},
                 {QStringLiteral("LETTER_COUNT"), Count(group->entries.size())}},
                item, contents, ++pass, info, output, processor);
      return;
    }
    case Word::MemberIndex: {
      // Inside a group's pass, that group's entries; else every shown one.
      const QString letter = info.value(kLetter);
      // These empty entries name what the run will set; each Run call below repeats the same five
      // names in the same order, so keep the two lists in step.
      const PassEntries names = {{QStringLiteral("INDEX_NAME"), QString()},
                                 {QStringLiteral("INDEX_KIND"), QString()},
                                 {QStringLiteral("INDEX_OWNER"), QString()},
                                 {QStringLiteral("INDEX_LINK"), QString(), true},
                                 {QStringLiteral("INDEX_OWNER_LINK"), QString(), true}};
      PassRun run(*this, info, names);
      // Counts across groups: shown groups of 3 and 2 entries give passes 1 to 5. Groups skipped
      // for their letter use up no numbers.
      qint64 pass = 0;
      for (const MemberIndex::Group* group : page->ShownGroups()) {
        if (!letter.isEmpty() && group->letter != letter) continue;
        for (const MemberIndex::Entry& entry : group->entries)
          run.Run(out,
                  {{QStringLiteral("INDEX_NAME"), entry.name},
                   {QStringLiteral("INDEX_KIND"), entry.kind},
                   {QStringLiteral("INDEX_OWNER"), entry.owner},
                   {QStringLiteral("INDEX_LINK"), entry.link, true},
                   {QStringLiteral("INDEX_OWNER_LINK"), entry.ownerLink, true}},
                  entry.item, contents, ++pass, output, processor);
      }
      return;
    }
    case Word::Coverage: {
      const QList<MemberCoverage::ElementRow>& rows = data.coverage.rows;
      // May run on another thread, so it works with the info, output and services handed to it,
      // not with those of the enclosing method. The locals it captures by reference stay alive
      // until RunPasses returns.
      const ParallelPasses::RenderPass pass = [&](QString& text, qint64 position1, ItemInfo& passInfo,
                                                  zobSourceDocOutput* passOutput, TemplateBuildServices& services) {
        // Passes count from 1 and rows from 0, so pass 1 reads rows[0].
        const MemberCoverage::ElementRow& row = rows[position1 - 1];
        const MemberCoverage::Totals totals{row.documented, row.total};
        // COVERAGE_COMPLETE compares the two counts instead of the percentage, so it does not
        // depend on rounding: 199 of 200 leaves it empty. COVERAGE_NAME also serves as the mark
        // that an UNDOCUMENTED loop in the body looks for, and the row's element becomes the item
        // that loop lists members of.
        RunPass(text,
                {{QStringLiteral("COVERAGE_NAME"), row.element->GetFullName()},
                 {QStringLiteral("COVERAGE_LINK"), LinkPlaceholder::ForElementPage(row.element->GetFullName()), true},
                 {QStringLiteral("COVERAGE_KIND"), KindWords::OfElementType(row.element->GetTypeID())},
                 {QStringLiteral("COVERAGE_DOCUMENTED"), Count(row.documented)},
                 {QStringLiteral("COVERAGE_TOTAL"), Count(row.total)},
                 {QStringLiteral("COVERAGE_PERCENT"), QString::number(MemberCoverage::Percent(totals))},
                 {QStringLiteral("COVERAGE_COMPLETE"), Flag(row.documented == row.total)}},
                row.element.get(), contents, position1, passInfo, passOutput, services);
      };
      RunPasses(out, rows.size(), pass, info, output, processor);
      return;
    }
    default:
      return;
  }
}
