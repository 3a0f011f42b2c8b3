/*
 * Renders the loop over a source's groups and the loop over one group's elements. The outer loop
 * walks the outline's group list and publishes each group's data as entries for its body. The
 * inner loop receives no group directly: it reads the number that the outer pass left in the item
 * info and looks it up in the same list, so both must count from 1.
 */
#include "templates/LoopNode.h"

#include "pages/DocSetSourceContents.h"
#include "pages/ProjectOutline.h"
#include "platform/RuntimeException.h"
#include "templates/LinkPlaceholder.h"

namespace {

const CIKey kGroupNumber(QStringLiteral("GROUP_NUMBER"));

}  // namespace

void LoopNode::ProcessGroups(QString& out, const rbCore* item, const DocSetSourceContents* contents, ItemInfo& info,
                             zobSourceDocOutput* output, TemplateBuildServices& processor) const {
  if (!contents) throw NilObjectException();
  const QList<ProjectOutline::Group>& groups = contents->Outline().Groups();
  // The assignments in the loop address these entries by index, so the order here and the indexes
  // 0 to 6 must change together.
  PassEntries entries{{QStringLiteral("GROUP_NAME"), QString()},
                      {QStringLiteral("GROUP_KIND"), QString(), true},
                      {QStringLiteral("GROUP_LINK"), QString(), true},
                      {QStringLiteral("GROUP_ANCHOR"), QString(), true},
                      {QStringLiteral("GROUP_COUNT"), QString(), true},
                      {QStringLiteral("GROUP_LARGE"), QString(), true},
                      {kGroupNumber, QString(), true}};
  PassRun run(*this, info, entries);
  for (qsizetype k = 0; k < groups.size(); ++k) {
    const ProjectOutline::Group& group = groups[k];
    // Node 0 stands for the top of the project, which is neither folder nor module and so gets an
    // empty kind.
    const bool top = group.node == 0;
    entries[0].value = group.path;
    entries[1].value = top ? QString() : group.isModule ? QStringLiteral("Module") : QStringLiteral("Folder");
    entries[2].value = group.isModule ? LinkPlaceholder::ForElementPage(group.path) : QString();
    entries[3].value = QStringLiteral("group-") + QString::number(k + 1);
    entries[4].value = QString::number(group.elements.size());
    // The limit itself is not large: with kLargeGroup at 12, a group of 12 leaves this empty and
    // one of 13 sets "1".
    entries[5].value = group.elements.size() > kLargeGroup ? QStringLiteral("1") : QString();
    entries[6].value = QString::number(k + 1);
    run.Run(out, entries, item, contents, k + 1, output, processor);
  }
}

void LoopNode::ProcessGroupElements(QString& out, const DocSetSourceContents* contents, ItemInfo& info,
                                    zobSourceDocOutput* output, TemplateBuildServices& processor) const {
  if (!contents) throw NilObjectException();
  bool isNumber = false;
  const qsizetype number = info.value(kGroupNumber).toLongLong(&isNumber);
  const QList<ProjectOutline::Group>& groups = contents->Outline().Groups();
  // An entry that is absent, empty or not numeric ends the loop without a pass, and the range test
  // keeps the index below inside the list.
  if (!isNumber || number < 1 || number > groups.size()) return;
  ProcessRelatedElements(out, groups[number - 1].elements, contents, info, output, processor);
}
