/*
 * Names the overview pages and letter anchors and picks the index groups a page shows.
 */
#include "templates/OverviewPage.h"

namespace {

QString LetterPart(const QString& letter) {
  // A "#" in a link would start its fragment, so the name uses a word instead.
  return letter == MemberIndex::kOtherGroup ? QStringLiteral("other") : letter;
}

}  // namespace

QString OverviewPage::LetterPageName(const QString& letter) { return kMembersPage + u'_' + LetterPart(letter); }

QString OverviewPage::LetterId(const QString& letter) { return QStringLiteral("letter-") + LetterPart(letter); }

OverviewPage::OverviewPage(const QString& title, std::shared_ptr<const OverviewData> data, const QString& letter)
    : pData(std::move(data)), pLetter(letter) {
  pName = title;
}

QList<const MemberIndex::Group*> OverviewPage::ShownGroups() const {
  QList<const MemberIndex::Group*> shown;
  if (pData->split && pLetter.isEmpty()) return shown;
  // The pointers lead into the shared data, so they must not outlive it.
  for (const MemberIndex::Group& group : pData->groups)
    if (pLetter.isEmpty() || group.letter == pLetter) shown.append(&group);
  return shown;
}
