#pragma once

#include "mainwindow/DocSetPanel.h"

#include <QPointer>
#include <map>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class ListBox;
class SQLiteDatabase;
class win_Main;
class zobDocSetOptions;
namespace toolkit {
class PopupMenu;
class ProgressBar;
}  // namespace toolkit

// The panel of one documentation set: its template and style, its output
// options, the sources it takes and the sets it refers to, and the commands
// that build it, rename it and clear its status. Option edits stay in the
// controls until the holder removes the panel or a build starts; the
// sources' and references' edits are written at once.
class DetailsDocSetContainer : public DocSetPanel {
  Q_OBJECT

 public:
  explicit DetailsDocSetContainer(QWidget* parent = nullptr);
  ~DetailsDocSetContainer() override;

  // --- DocSetPanel ---
  qint64 DocSetID() const override { return pDocSetID; }
  void Setup(qint64 docSetID, const std::shared_ptr<zobDocSetOptions>& options) override;
  void AddSource(qint64 sourceID, const QString& name, const QString& displayName, const QString& folderName,
                 bool hasUnacknowledgedChanges) override;
  void AddOtherReferenced(qint64 otherDocSetID, const QString& name, const QString& path) override;
  void SaveBasicInfo() override;
  void TemplatesChanged() override;
  ProgressBar* SourcesProgressBar() const override;
  QAbstractButton* CommandButton(Command command) const override;

  // --- the panel's own operations ---
  void AddReferenced();
  std::shared_ptr<zobDocSetOptions> BuildOptions() const;
  QString GetSelectedStyleName() const;
  std::shared_ptr<zobDocSetOptions> OriginalOptions() const { return pOriginalOptions; }

  // --- controls ---
  QPushButton* b_Build = nullptr;
  QPushButton* b_Rename = nullptr;
  QGroupBox* GroupBox1 = nullptr;
  toolkit::PopupMenu* pop_Templates = nullptr;
  QLabel* Label4 = nullptr;
  QLabel* Label5 = nullptr;
  toolkit::PopupMenu* pop_Style = nullptr;
  QLabel* l_TemplateWarning = nullptr;
  QLabel* l_StyleWarning = nullptr;
  QGroupBox* GroupBox2 = nullptr;
  QLabel* Label1 = nullptr;
  QLineEdit* tf_ReferencingPath = nullptr;
  QCheckBox* cb_UseTopLevelFolder = nullptr;
  QLabel* l_TopLevelBreadcrumbName = nullptr;
  QLabel* l_TopLevelFolderName = nullptr;
  QLineEdit* tf_TopLevelBreadcrumbName = nullptr;
  QLineEdit* tf_TopLevelFolderName = nullptr;
  QCheckBox* cb_CreateTopBreadcrumb = nullptr;
  QCheckBox* cb_DocumentConstantInstances = nullptr;
  QCheckBox* cb_UseMultiMarkdown = nullptr;
  QCheckBox* cb_ShowScope = nullptr;
  QCheckBox* cb_NoLanguageReferenceLinks = nullptr;
  QCheckBox* cb_ReplaceEarlierOutput = nullptr;
  QCheckBox* cb_ShowSourceCode = nullptr;
  QLabel* l_SourceLinkAddress = nullptr;
  QLineEdit* tf_SourceLinkAddress = nullptr;
  QPushButton* b_ClearStatus = nullptr;
  QLabel* l_TopLevelWarning = nullptr;
  QPushButton* b_BuildAndPreview = nullptr;
  ListBox* lb_Sources = nullptr;
  ListBox* lb_OtherReferenced = nullptr;
  QPushButton* b_EditSource = nullptr;
  QPushButton* b_RemoveSource = nullptr;
  QPushButton* b_AddSource = nullptr;
  QLabel* l_LeftOut = nullptr;
  QPushButton* b_ReviewLeftOut = nullptr;
  QPushButton* b_EditReferenced = nullptr;
  QPushButton* b_RemoveReferenced = nullptr;
  QPushButton* b_AddReferenced = nullptr;
  toolkit::ProgressBar* pb_Sources = nullptr;

  // --- handlers ---
  void b_Build_Action();
  void b_BuildAndPreview_Action();
  void b_Rename_Action();
  void b_ClearStatus_Action() { ClearStatus(); }
  void pop_Templates_Change();
  void pop_Style_Change();
  void cb_UseTopLevelFolder_Action();
  void cb_CreateTopBreadcrumb_Action();
  void lb_Sources_Change();
  void lb_Sources_DoubleClick() { EditSelectedSource(); }
  void b_AddSource_Action() { AddSource(true); }
  void b_RemoveSource_Action() { RemoveSelectedSource(); }
  void b_EditSource_Action() { EditSelectedSource(); }
  void b_ReviewLeftOut_Action() { ReviewLeftOut(); }
  void lb_OtherReferenced_Change();
  void lb_OtherReferenced_DoubleClick() { EditSelectedReferenced(); }
  void b_AddReferenced_Action() { AddReferenced(); }
  void b_RemoveReferenced_Action() { RemoveSelectedReferenced(); }
  void b_EditReferenced_Action() { EditSelectedReferenced(); }

 protected:
  void Open() override;

 private:
  void CreateControls();
  // Lets the top two rows follow the panel's width.
  void SpreadTopRows();
  void ConnectHandlers();

  void AddSource(bool selectAll);
  // Selects the set row of that kind and name; true when it did.
  bool AdjustTemplatesPopup(qint64 kind, const QString& name);
  void BuildTemplatesMenu();
  void ClearStatus();
  void EditSelectedReferenced();
  // Opens the source editor on the selected source; with `openLeftOut` the
  // editor's list of what the set leaves out starts with its groups open.
  void EditSelectedSource(bool openLeftOut = false);
  bool HasReferencedOrIsPrimary(qint64 docSetID) const;
  bool HasSource(qint64 sourceID) const;
  bool HasSourceWithUnacknowledgedChanges() const;
  void RebuildStylePopup();
  void RemoveSelectedReferenced();
  void RemoveSelectedSource();
  void UpdateWarnings();

  // The items the set leaves out of its sources with unreviewed additions,
  // by source; the notice under the sources list shows their sum.
  void CountLeftOut(qint64 sourceID);
  void ForgetLeftOut(qint64 sourceID);
  void ShowLeftOut();
  // Opens the source editor on the first source counted.
  void ReviewLeftOut();

  // Shows the template choice of that kind and name, or the name in the
  // warning when no such set is loaded; then the style likewise.
  void ShowTemplateChoice(qint64 kind, const QString& name);
  void ShowStyleChoice(const QString& name);
  // Selects the popup's first row only when it is a set row.
  void SelectFirstTemplateRow();
  void SelectFirstStyleRow();
  // The top-level row rule for one check box.
  void ApplyTopLevelRow(QCheckBox* box, QLabel* label, QLineEdit* field);
  // The main window that holds the panel, or nullptr.
  win_Main* MainWindow() const;
  // The selected row of a list, its record's id, the main window and its
  // database, checked in that order; false after the beep when one fails.
  struct SelectedRecord {
    int row = -1;
    qint64 id = 0;
    win_Main* window = nullptr;
    SQLiteDatabase* db = nullptr;
  };
  bool GetSelectedRecord(const ListBox& list, SelectedRecord& record) const;

  qint64 pDocSetID = 0;
  int pLastTemplateMenuIndex = 0;
  bool pLoading = false;
  std::shared_ptr<zobDocSetOptions> pOriginalOptions;
  // The kind of the choice standing in the template warning: the kind it
  // was stored or last chosen with, kept so it is written back and found
  // again unchanged.
  qint64 warnedTemplateKind = 0;
  std::map<qint64, qint64> pLeftOutBySource;
};
