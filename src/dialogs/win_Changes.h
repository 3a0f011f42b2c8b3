#pragma once

#include "toolkit/kova_VazorOvaruWindow.h"

#include <memory>

class DuplicatesListBox;
class ListBox;
class QLabel;
class QPainter;
class QPushButton;
class zob_DB_SourceChanges;

// The review of one rescanned source's change list: page and element rows,
// member rows under an expanded element, and the members left out as
// duplicates. Update accepts; Cancel, Escape and the close box decline.
class win_Changes : public kova_VazorOvaruWindow {
  Q_OBJECT

 public:
  static constexpr QRgb kEvenRowTint = 0xF4F6FA;
  static constexpr QRgb kMembersOnlyText = 0x555555;

  win_Changes();

  // Without showDuplicates the duplicates' list and its label are hidden,
  // and the change rows take their room, as when there are none.
  void Setup(const std::shared_ptr<zob_DB_SourceChanges>& changes, bool showDuplicates = true);
  bool WasOK() const { return pWasOK; }

  QPushButton* b_Update;
  QPushButton* b_Cancel;
  ListBox* lb_Changes;
  DuplicatesListBox* lb_Duplicates;
  QLabel* l_Duplicates;

  // The list's paint hooks, given the painter of one cell.
  bool lb_Changes_CellBackgroundPaint(QPainter& g, int row, int column);
  bool lb_Changes_CellTextPaint(QPainter& g, int row, int column);

 protected:
  void Event_Open() override;
  void showEvent(QShowEvent* event) override;

 private:
  void b_Update_Action();
  void b_Cancel_Action();
  void lb_Changes_ExpandRow(int row);
  void lb_Changes_DoubleClick();
  void AnchorChangesList();

  bool pWasOK = false;
  bool changesListAnchored = false;
};
