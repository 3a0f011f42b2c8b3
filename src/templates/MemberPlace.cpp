#include "templates/MemberPlace.h"

#include "model/rbSubElement.h"
#include "pages/zobSourceDocOutput.h"
#include "platform/TextCase.h"

MemberPlace MemberPlace::Of(const zobSourceDocOutput& output, const rbSubElement& member,
                            const QString& elementLink) {
  QString link = output.ItemLink(&member);
  if (link.isEmpty()) link = elementLink;
  if (link.isEmpty()) return {};
  // A name keyed after a line break can never equal a link.
  QString key = link == elementLink ? u'\n' + textKey(member.GetName()) : link;
  return {std::move(link), std::move(key)};
}
