/*
 * Tests a typed name without changing it; only the blank test ignores surrounding spaces.
 */
#include "dialogs/NameChecks.h"

namespace NameChecks {

bool IsBlank(const QString& text) { return text.trimmed().isEmpty(); }

bool ListHolds(const std::shared_ptr<QStringList>& names, const QString& name) {
  return names && names->contains(name, Qt::CaseInsensitive);
}

}  // namespace NameChecks
