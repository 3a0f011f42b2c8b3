#pragma once

#include "toolkit/kova_VazorOvaruWindow.h"

#include <QStringList>
#include <optional>

class ListBox;
class QLabel;
class QPushButton;

// Names the documentation sets that include or reference an item about to
// be deleted and asks whether to go on.
class win_WarnDocSetsAffectedByDelete : public kova_VazorOvaruWindow {
  Q_OBJECT

 public:
  win_WarnDocSetsAffectedByDelete();

  // Either list may be absent. Appends a row per name ("Included" rows
  // first), then shows the window modally.
  void SetupAndShowModal(const std::optional<QStringList>& including, const std::optional<QStringList>& referencing);
  bool WasDelete() const { return pWasDelete; }

  QPushButton* b_Delete;
  QPushButton* b_Cancel;
  QLabel* Label1;
  ListBox* lb_DocSets;

 private:
  void b_Delete_Action();
  void b_Cancel_Action();

  bool pWasDelete = false;
};
