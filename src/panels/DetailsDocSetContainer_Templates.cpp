// The documentation-set panel's template and style popups. A set is known
// by its kind and name together; a stored choice that is not loaded stays
// the choice, shown in the warning under the popup with its kind kept.

#include "panels/DetailsDocSetContainer.h"

#include "app/App.h"
#include "platform/TextCase.h"
#include "templates/zobTemplates.h"
#include "toolkit/PopupMenu.h"
#include "toolkit/kova_PopupMenu_Extensions.h"

#include <QLabel>

namespace {

// Set rows carry their kind as tag; separators and command rows carry none.
bool IsSetRow(const toolkit::PopupMenu& popup, int row) { return popup.RowTag(row).isValid(); }

}  // namespace

void DetailsDocSetContainer::BuildTemplatesMenu() {
  zobTemplates::PopulateTemplatesPopup(*pop_Templates, false, true);
  SelectFirstTemplateRow();
  RebuildStylePopup();
  SelectFirstStyleRow();
}

void DetailsDocSetContainer::SelectFirstTemplateRow() {
  pop_Templates->SetSelectedIndex(pop_Templates->RowCount() > 0 && IsSetRow(*pop_Templates, 0) ? 0 : -1);
}

void DetailsDocSetContainer::SelectFirstStyleRow() { pop_Style->SetSelectedIndex(pop_Style->RowCount() > 0 ? 0 : -1); }

bool DetailsDocSetContainer::AdjustTemplatesPopup(qint64 kind, const QString& name) {
  if (name.trimmed().isEmpty()) {
    pop_Templates->SetSelectedIndex(-1);
    return false;
  }
  for (int row = 0; row < pop_Templates->RowCount(); ++row) {
    if (IsSetRow(*pop_Templates, row) && textEquals(pop_Templates->RowText(row), name) &&
        pop_Templates->RowTag(row).toLongLong() == kind) {
      pop_Templates->SetSelectedIndex(row);
      return true;
    }
  }
  return false;
}

void DetailsDocSetContainer::ShowTemplateChoice(qint64 kind, const QString& name) {
  if (AdjustTemplatesPopup(kind, name)) {
    l_TemplateWarning->clear();
    return;
  }
  // Only the empty name has nothing to warn of; a name of blanks is a name
  // that no set bears, kept in the warning and so written back as stored.
  pop_Templates->SetSelectedIndex(-1);
  if (name.isEmpty()) {
    l_TemplateWarning->clear();
    return;
  }
  l_TemplateWarning->setText(name);
  warnedTemplateKind = kind;
}

void DetailsDocSetContainer::ShowStyleChoice(const QString& name) {
  kova_PopupMenu_Extensions::FindAndSet(*pop_Style, name, false);
  if (!textEquals(pop_Style->Text(), name)) {
    pop_Style->SetSelectedIndex(-1);
    l_StyleWarning->setText(name);
  } else {
    l_StyleWarning->clear();
  }
}

void DetailsDocSetContainer::RebuildStylePopup() {
  const int selected = pop_Templates->SelectedIndex();
  if (selected < 0) {
    pop_Style->RemoveAllRows();
    pop_Style->SetSelectedIndex(-1);
    return;
  }
  const auto kind = zobTemplates::eTemplateSetType(pop_Templates->RowTag(selected).toLongLong());
  if (zobTemplateSetRef set = zobTemplates::GetTemplateSet(kind, pop_Templates->RowText(selected)))
    set->PopulateStylesPopup(*pop_Style);
}

QString DetailsDocSetContainer::GetSelectedStyleName() const { return pop_Style->Text(); }

void DetailsDocSetContainer::pop_Templates_Change() {
  if (pLoading) return;
  const int selected = pop_Templates->SelectedIndex();
  if (selected < 0) return;
  auto backToChoice = [this] {
    pLoading = true;
    pop_Templates->SetSelectedIndex(pLastTemplateMenuIndex < pop_Templates->RowCount() ? pLastTemplateMenuIndex : -1);
    pLoading = false;
  };
  if (!IsSetRow(*pop_Templates, selected)) {
    const QString text = pop_Templates->RowText(selected);
    App* app = App::Instance();
    if (text == zobTemplates::kSelectTemplatesFolderRow) {
      backToChoice();
      if (app) app->SelectNewCustomTemplatesFolder();
    } else if (text == zobTemplates::kOpenCustomTemplatesFolderRow) {
      pLoading = true;
      if (app) app->ShowCustomTemplatesFolder();
      backToChoice();
    } else if (text == zobTemplates::kShowTemplateProblemsRow) {
      pLoading = true;
      if (app) app->ShowTemplateProblems();
      backToChoice();
    } else {
      backToChoice();  // a separator
    }
    return;
  }
  RebuildStylePopup();
  SelectFirstStyleRow();
  l_StyleWarning->clear();  // also when the first row was selected already
  pLastTemplateMenuIndex = pop_Templates->SelectedIndex();
  l_TemplateWarning->clear();
}

void DetailsDocSetContainer::pop_Style_Change() {
  if (pLoading) return;
  l_StyleWarning->clear();
}

void DetailsDocSetContainer::TemplatesChanged() {
  pLoading = true;
  struct EndLoading {
    bool& flag;
    ~EndLoading() { flag = false; }
  } endLoading{pLoading};
  const int selected = pop_Templates->SelectedIndex();
  QString templateName = pop_Templates->Text();
  if (templateName.isEmpty() && !l_TemplateWarning->text().isEmpty()) templateName = l_TemplateWarning->text();
  const qint64 kind = selected >= 0 ? pop_Templates->RowTag(selected).toLongLong() : warnedTemplateKind;
  QString styleName = pop_Style->Text();
  if (styleName.isEmpty() && !l_StyleWarning->text().isEmpty()) styleName = l_StyleWarning->text();

  pop_Templates->RemoveAllRows();
  BuildTemplatesMenu();
  ShowTemplateChoice(kind, templateName);
  pLastTemplateMenuIndex = pop_Templates->SelectedIndex();
  RebuildStylePopup();
  ShowStyleChoice(styleName);
}
