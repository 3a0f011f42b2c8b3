#include "filterpanel/DetailsFilterContainer.h"

#include "filterpanel/FilterPopupMenu.h"
#include "mainwindow/win_Main.h"
#include "platform/DesktopActions.h"
#include "platform/RuntimeException.h"
#include "platform/TextCase.h"
#include "selection/zobFilter.h"
#include "toolkit/kova_Dialog.h"
#include "toolkit/kova_PopupMenu_Extensions.h"

// Filling, building and propagating each walk the whole control list once;
// the popups are found by class and linked to their keys by name alone.

void DetailsFilterContainer::SetupFromFilterObject(const std::shared_ptr<zobFilter>& filter) {
  if (!filter) throw NilObjectException();
  pName = filter->GetName();
  pDBID = filter->GetDBID();
  for (int index = 0; index < ControlCount(); ++index)
    if (auto* popup = qobject_cast<FilterPopupMenu*>(ControlAt(index)))
      popup->SetFilterValue(filter->GetTypeForPopupName(popup->Name()));
  pOriginalFilter = filter;
}

std::shared_ptr<zobFilter> DetailsFilterContainer::BuildFilterObject() const {
  auto filter = std::make_shared<zobFilter>(pDBID, pName);
  for (int index = 0; index < ControlCount(); ++index)
    if (auto* popup = qobject_cast<FilterPopupMenu*>(ControlAt(index))) filter->AddComponentFromPopup(*popup);
  return filter;
}

bool DetailsFilterContainer::OriginalFilterMatchesFilter(const std::shared_ptr<zobFilter>& filter) const {
  return pOriginalFilter && pOriginalFilter->MatchesFilter(filter.get());
}

void DetailsFilterContainer::RevertToOriginal() {
  if (!pOriginalFilter) {
    DesktopActions::current().Beep();
    return;
  }
  const QString yes = QStringLiteral("Yes");
  kova_Dialog question(1, QStringLiteral("Really revert all changes to this filter?"), QString());
  question.SetButtons(yes, QStringLiteral("No"), QString());
  question.SetDefaultButton(1);
  if (question.ShowModalWithAnswer() == yes) SetupFromFilterObject(pOriginalFilter);
}

void DetailsFilterContainer::Propagate(const QString& masterName) {
  const FilterPopupMenu* master = Popup(masterName);
  if (master == nullptr) throw NilObjectException();
  const QString text = master->Text();
  for (int index = 0; index < ControlCount(); ++index) {
    auto* popup = qobject_cast<FilterPopupMenu*>(ControlAt(index));
    if (popup != nullptr && textEquals(popup->Name().left(masterName.size()), masterName))
      kova_PopupMenu_Extensions::FindAndSet(*popup, text, false);
  }
}

void DetailsFilterContainer::b_Revert_Action(QPushButton*) { RevertToOriginal(); }

void DetailsFilterContainer::b_PropagateClass_Action(QPushButton*) { Propagate(QStringLiteral("pop_Class")); }
void DetailsFilterContainer::b_PropagateInterface_Action(QPushButton*) { Propagate(QStringLiteral("pop_Int")); }
void DetailsFilterContainer::b_PropagateModule_Action(QPushButton*) { Propagate(QStringLiteral("pop_Mod")); }
void DetailsFilterContainer::b_PropagateWindow_Action(QPushButton*) { Propagate(QStringLiteral("pop_Win")); }
void DetailsFilterContainer::b_PropagateCC_Action(QPushButton*) { Propagate(QStringLiteral("pop_CC")); }
void DetailsFilterContainer::b_PropagateWP_Action(QPushButton*) { Propagate(QStringLiteral("pop_WP")); }
void DetailsFilterContainer::b_PropagateWD_Action(QPushButton*) { Propagate(QStringLiteral("pop_WD")); }
void DetailsFilterContainer::b_PropagateWC_Action(QPushButton*) { Propagate(QStringLiteral("pop_WC")); }

// The main window that holds the panel, or nullptr.
static win_Main* HoldingMainWindow(const QWidget& control) { return qobject_cast<win_Main*>(control.window()); }

// The main window stores the edited filter; outside one there is nowhere to
// store it.
void DetailsFilterContainer::SaveToDB() {
  if (win_Main* window = HoldingMainWindow(*this)) window->SaveFilterChanges(this);
  else DesktopActions::current().Beep();
}

// Renaming is the main window's, called with nothing after it: the call
// may remove this panel before it returns. Outside a main window nothing
// happens.
void DetailsFilterContainer::b_Rename_Action(QPushButton*) {
  if (win_Main* window = HoldingMainWindow(*this)) window->RenameSelectedFilter();
}
