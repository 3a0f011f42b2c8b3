/*
 * Fills the template popups from snapshots of the registered sets and picks the set and style a
 * documentation set starts on. Set rows carry their kind as tag, which tells a built-in set from a
 * custom one of the same name, while command rows are added without a tag. Menu and starting
 * choice both read the registry's order, so the first set row is the starting set.
 */
#include "platform/CustomTemplatesFolderStatus.h"
#include "platform/KillableThread.h"
#include "platform/PopupMenu.h"
#include "platform/DesktopActions.h"
#include "templates/zobTemplates.h"
#include "templates/zobTemplatesRegistry_p.h"

namespace {

// One row per registered set of the kind, tagged with the kind.
void AddSetRows(PopupMenu& popup, zobTemplates::eTemplateSetType kind) {
  // The loop runs over a copy, so the registry's mutex is not held while rows are added and the
  // thread yields.
  for (const zobTemplateSetRef& set : zobTemplates::Detail::RegisteredSets(kind)) {
    popup.AddRow(set->Name(), QVariant(static_cast<int>(kind)));
    yieldPoint();
  }
}

}  // namespace

namespace zobTemplates {

void PopulateTemplatesPopup(PopupMenu& popup, bool builtInOnly, bool includeProblemsRow) {
  // Callers empty the menu first; a filled one means a second call.
  if (popup.RowCount() > 0) {
    DesktopActions::current().Beep();
    return;
  }

  AddSetRows(popup, BuiltIn);
  if (!builtInOnly) {
    popup.AddSeparator();
    if (CustomTemplatesFolderStatus::current().CustomTemplatesFolderExists()) {
      AddSetRows(popup, Custom);
      popup.AddSeparator();
      popup.AddRow(kOpenCustomTemplatesFolderRow);
    } else {
      popup.AddRow(kSelectTemplatesFolderRow);
    }
  }
  if (includeProblemsRow) {
    popup.AddSeparator();
    popup.AddRow(kShowTemplateProblemsRow);
  }
}

TemplateChoice FirstBuiltInChoice() {
  const std::vector<zobTemplateSetRef> sets = Detail::RegisteredSets(BuiltIn);
  if (sets.empty()) return {};
  const QStringList styles = sets.front()->StyleNames();
  return {sets.front()->Name(), styles.isEmpty() ? QString() : styles.first()};
}

}  // namespace zobTemplates
