// The documentation-set panel's options: showing the stored ones, building
// the record its controls show, saving it when it changed, and the two
// top-level rows with their warning.

#include "panels/DetailsDocSetContainer.h"

#include "mainwindow/win_Main.h"
#include "panels/MainWindowCalls.h"
#include "panels/PanelWidgets.h"
#include "platform/DesktopActions.h"
#include "platform/RuntimeException.h"
#include "selection/zobDocSetOptions.h"
#include "toolkit/ListBox.h"
#include "toolkit/PopupMenu.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

using Opt = zobDocSetOptions;

win_Main* DetailsDocSetContainer::MainWindow() const { return PanelWidgets::MainWindowOf(this); }

bool DetailsDocSetContainer::GetSelectedRecord(const ListBox& list, SelectedRecord& record) const {
  record.row = list.ListIndex();
  // No selection gives row -1 and so id 0, without asking for a tag; the check below refuses both.
  // The record is filled even then, so callers may use it only when the result is true.
  record.id = record.row < 0 ? 0 : list.RowTag(record.row).toLongLong();
  record.window = MainWindow();
  record.db = record.window ? record.window->GetDB() : nullptr;
  if (record.row < 0 || record.id < 1 || pDocSetID < 1 || !record.db) {
    DesktopActions::current().Beep();
    return false;
  }
  return true;
}

// Shows the stored options and keeps them as the baseline that SaveBasicInfo compares with.
// Without options only the id and the empty baseline are set, and the controls stay as they are.
void DetailsDocSetContainer::Setup(qint64 docSetID, const std::shared_ptr<zobDocSetOptions>& options) {
  pDocSetID = docSetID;
  pOriginalOptions = options;
  if (!options) return;
  pLoading = true;
  // Ends the loading state when the function is left, by an exception too; otherwise later choices
  // by the user would still count as loading.
  struct EndLoading {
    bool& flag;
    ~EndLoading() { flag = false; }
  } endLoading{pLoading};

  const QString templateName = options->GetOption(Opt::kTemplateSet);
  if (!templateName.isEmpty()) {
    // Kind 1 is a custom template set, 0 any other. Name and kind are passed together, as both are
    // needed to find the row.
    ShowTemplateChoice(options->IsOptionAsBooleanTrue(Opt::kTemplateIsCustom) ? 1 : 0, templateName);
  } else {
    SelectFirstTemplateRow();
    l_TemplateWarning->clear();
  }
  // Noted once the template choice stands. The style popup is then rebuilt before the stored style
  // is looked for, since a rebuild after it could lose that choice.
  pLastTemplateMenuIndex = pop_Templates->SelectedIndex();
  RebuildStylePopup();
  const QString styleName = options->GetOption(Opt::kStyle);
  if (!styleName.isEmpty()) {
    ShowStyleChoice(styleName);
  } else {
    SelectFirstStyleRow();
    l_StyleWarning->clear();
  }

  tf_ReferencingPath->setText(options->GetOption(Opt::kDefaultReferencingPath));
  cb_UseTopLevelFolder->setChecked(options->IsOptionAsBooleanTrue(Opt::kUseTopLevelFolder));
  cb_UseTopLevelFolder_Action();  // also when the value did not change
  tf_TopLevelFolderName->setText(options->GetOption(Opt::kTopLevelFolderName));
  cb_CreateTopBreadcrumb->setChecked(options->IsOptionAsBooleanTrue(Opt::kCreateTopBreadcrumb));
  // Called directly for the same reason as above: `toggled` stays silent when the box already has
  // the stored state, and the row's label and field would not be brought in line.
  cb_CreateTopBreadcrumb_Action();
  tf_TopLevelBreadcrumbName->setText(options->GetOption(Opt::kTopLevelBreadcrumbName));
  cb_DocumentConstantInstances->setChecked(options->IsOptionAsBooleanTrue(Opt::kIncludeConstantInstances));
  cb_UseMultiMarkdown->setChecked(options->IsOptionAsBooleanTrue(Opt::kUseMultiMarkdown));
  cb_ShowScope->setChecked(options->IsOptionAsBooleanTrue(Opt::kShowScope));
  cb_NoLanguageReferenceLinks->setChecked(options->IsOptionAsBooleanTrue(Opt::kNoLanguageReferenceLinks));
  cb_ReplaceEarlierOutput->setChecked(options->IsOptionAsBooleanTrue(Opt::kReplaceEarlierOutput));
  cb_ShowSourceCode->setChecked(options->IsOptionAsBooleanTrue(Opt::kShowSourceCode));
  tf_SourceLinkAddress->setText(options->GetOption(Opt::kSourceLinkAddress));
}

// Reads the controls into a new record and leaves the baseline alone. What it writes must match
// what Setup shows, or an untouched panel would look edited to SaveBasicInfo.
std::shared_ptr<zobDocSetOptions> DetailsDocSetContainer::BuildOptions() const {
  auto options = std::make_shared<zobDocSetOptions>();
  const int selected = pop_Templates->SelectedIndex();
  // Take a stored custom template "Plain" that is not loaded: no row is selected, the warning
  // reads "Plain" and warnedTemplateKind is 1. The record then gets "1" and "Plain" again, so
  // saving does not lose the choice.
  const bool warned = selected < 0 && !l_TemplateWarning->text().isEmpty();
  // A choice standing in the warning keeps the kind it was stored with.
  const qint64 kind = selected >= 0 ? pop_Templates->RowTag(selected).toLongLong() : warned ? warnedTemplateKind : 0;
  options->AddOption(Opt::kTemplateIsCustom, kind == 1 ? QStringLiteral("1") : QString());
  QString templateName = pop_Templates->Text();
  if (templateName.isEmpty() && !l_TemplateWarning->text().isEmpty()) templateName = l_TemplateWarning->text();
  options->AddOption(Opt::kTemplateSet, templateName);
  QString styleName = pop_Style->Text();
  if (styleName.isEmpty() && !l_StyleWarning->text().isEmpty()) styleName = l_StyleWarning->text();
  options->AddOption(Opt::kStyle, styleName);
  options->AddOption(Opt::kDefaultReferencingPath, tf_ReferencingPath->text());
  const QString on = QStringLiteral("1");
  // An unchecked box adds no entry at all, while the name fields beside it are added even when
  // empty.
  if (cb_UseTopLevelFolder->isChecked()) options->AddOption(Opt::kUseTopLevelFolder, on);
  options->AddOption(Opt::kTopLevelFolderName, tf_TopLevelFolderName->text());
  if (cb_CreateTopBreadcrumb->isChecked()) options->AddOption(Opt::kCreateTopBreadcrumb, on);
  options->AddOption(Opt::kTopLevelBreadcrumbName, tf_TopLevelBreadcrumbName->text());
  if (cb_DocumentConstantInstances->isChecked()) options->AddOption(Opt::kIncludeConstantInstances, on);
  if (cb_UseMultiMarkdown->isChecked()) options->AddOption(Opt::kUseMultiMarkdown, on);
  if (cb_ShowScope->isChecked()) options->AddOption(Opt::kShowScope, on);
  if (cb_NoLanguageReferenceLinks->isChecked()) options->AddOption(Opt::kNoLanguageReferenceLinks, on);
  if (cb_ReplaceEarlierOutput->isChecked()) options->AddOption(Opt::kReplaceEarlierOutput, on);
  if (cb_ShowSourceCode->isChecked()) options->AddOption(Opt::kShowSourceCode, on);
  // Absent when empty, as in the sets stored before it, which stay unchanged.
  if (!tf_SourceLinkAddress->text().trimmed().isEmpty())
    options->AddOption(Opt::kSourceLinkAddress, tf_SourceLinkAddress->text().trimmed());
  return options;
}

void DetailsDocSetContainer::SaveBasicInfo() {
  win_Main* window = MainWindow();
  if (!window) return DesktopActions::current().Beep();
  try {
    const std::shared_ptr<zobDocSetOptions> options = BuildOptions();
    bool needsExport = false;
    // Nothing is written when the controls still match the baseline. The same call fills
    // needsExport, which is passed on with the save.
    if (options->MatchesOptions(pOriginalOptions.get(), {Opt::kDefaultReferencingPath}, needsExport)) return;
    MainWindowCalls::SaveDocSetBasicInfo(*window, pDocSetID, options, needsExport);
    // The baseline moves only after the save has returned, so after an exception the next call
    // still sees the edits as unsaved.
    pOriginalOptions = options;
  } catch (const RuntimeException&) {
    // Dropped: the panel is on its way out, and the originals stay.
  }
}

// The colour is set for all three palette groups, so the label's look depends on the box alone and
// not on whether the window is active: black when checked, light grey when not.
void DetailsDocSetContainer::ApplyTopLevelRow(QCheckBox* box, QLabel* label, QLineEdit* field) {
  const bool on = box->isChecked();
  label->setEnabled(on);
  field->setEnabled(on);
  QPalette palette = label->palette();
  const QColor colour = on ? QColor(QRgb(0x000000)) : QColor(QRgb(0xCFCFCF));
  palette.setColor(QPalette::Active, QPalette::WindowText, colour);
  palette.setColor(QPalette::Inactive, QPalette::WindowText, colour);
  palette.setColor(QPalette::Disabled, QPalette::WindowText, colour);
  label->setPalette(palette);
}

// Only this box runs UpdateWarnings, since the warning does not depend on the breadcrumb box.
void DetailsDocSetContainer::cb_UseTopLevelFolder_Action() {
  ApplyTopLevelRow(cb_UseTopLevelFolder, l_TopLevelFolderName, tf_TopLevelFolderName);
  UpdateWarnings();
}

void DetailsDocSetContainer::cb_CreateTopBreadcrumb_Action() {
  ApplyTopLevelRow(cb_CreateTopBreadcrumb, l_TopLevelBreadcrumbName, tf_TopLevelBreadcrumbName);
}

// With the box checked, no source or one source shows the warning and two hide it. It therefore
// has to run again when rows are added or removed, not only when the box changes.
void DetailsDocSetContainer::UpdateWarnings() {
  l_TopLevelWarning->setVisible(lb_Sources->RowCount() < 2 && cb_UseTopLevelFolder->isChecked());
}
