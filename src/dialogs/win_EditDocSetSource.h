#pragma once

#include "toolkit/kova_VazorOvaruWindow.h"

#include <QVariant>
#include <memory>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class SQLiteDatabase;
class zobElementSet;
class zobElementSetListBox;
class zobFilter;
namespace toolkit {
class PopupMenu;
}

// The filter a row of the source editor's filter popups stands for.
using FilterRef = std::shared_ptr<zobFilter>;
Q_DECLARE_METATYPE(FilterRef)

// The source editor: which parts of one source a documentation set takes.
// Two element set lists, "Unselected" (what the set leaves out) and
// "Selected" (what it takes), each narrowed by a filter popup; the move
// buttons carry selected rows, or everything, across. The moves change the
// two sets handed to Setup in place; the dialog writes nothing itself.
// Only Save and Cancel end it.
class win_EditDocSetSource : public kova_VazorOvaruWindow {
  Q_OBJECT

 public:
  win_EditDocSetSource();
  ~win_EditDocSetSource() override;

  // Keeps both sets (and a copy of the selected one), shows them and fills
  // both filter popups with a blank row and the stored filters by name.
  void Setup(SQLiteDatabase* db, std::shared_ptr<zobElementSet> unselected, std::shared_ptr<zobElementSet> selected);
  bool WasSave() const { return pWasSave; }
  // Whether the selected set no longer equals its copy made at Setup.
  bool HadChanges() const;
  // The selected set as the moves left it, never a filtered view.
  std::shared_ptr<zobElementSet> GetIncludedSource() const { return pSelectedSource; }

  QLabel* Label6;
  QLineEdit* tf_FolderName;
  QGroupBox* GroupBox1;
  QLabel* Label5;
  toolkit::PopupMenu* pop_SelectedFilter;
  zobElementSetListBox* lb_Unselected;
  zobElementSetListBox* lb_Selected;
  QLabel* Label1;
  QLabel* Label2;
  toolkit::PopupMenu* pop_UnselectedFilter;
  QLabel* Label4;
  QPushButton* b_MoveToUnselected;
  QPushButton* b_MoveToSelected;
  QPushButton* b_MoveAllToUnselected;
  QPushButton* b_MoveAllToSelected;
  QPushButton* b_Save;
  QPushButton* b_Cancel;
  QLineEdit* tf_DisplayName;
  QLabel* Label7;
  QLabel* c_BothSides;
  QLabel* c_SubelementsOnly;
  QLabel* Label8;
  QLabel* Label9;

 private:
  void pop_SelectedFilter_Change();
  bool lb_Unselected_OtherListTypeHasElement(qint64 typeCode, qint64 id) const;
  bool lb_Selected_OtherListTypeHasElement(qint64 typeCode, qint64 id) const;
  void pop_UnselectedFilter_Change();
  void b_MoveToUnselected_Action();
  void b_MoveToSelected_Action();
  void b_MoveAllToUnselected_Action();
  void b_MoveAllToSelected_Action();
  void b_Save_Action();
  void b_Cancel_Action();

  void FilterSelected();
  void FilterUnselected();
  static void ShowFiltered(const toolkit::PopupMenu& popup, FilterRef& filter,
                           std::shared_ptr<zobElementSet>& filtered, const std::shared_ptr<zobElementSet>& whole,
                           zobElementSetListBox& list);
  void MoveToSelected(bool all);
  void MoveToUnselected(bool all);
  // One move from the list's shown set into another set; see the source.
  void Move(zobElementSetListBox& from, zobElementSet& source, zobElementSet& destination, bool removeEmptied,
            bool all);
  void LoadFilters(SQLiteDatabase* db);

  std::shared_ptr<zobElementSet> pFilteredSelectedSource;
  std::shared_ptr<zobElementSet> pFilteredUnselectedSource;
  std::shared_ptr<zobElementSet> pOriginalSelectedDocSetSourceCopy;
  FilterRef pSelectedFilter;
  std::shared_ptr<zobElementSet> pSelectedSource;
  FilterRef pUnselectedFilter;
  std::shared_ptr<zobElementSet> pUnselectedSource;
  bool pWasSave = false;
};
