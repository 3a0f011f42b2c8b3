#pragma once

#include "mainwindow/SourcePanel.h"

#include <QList>
#include <QPointer>

class QLabel;
class QPushButton;
class QTabWidget;
class kova_PathBar;
class zobElementSetListBox;

// The panel of a source whose project file is where it was recorded. The
// "Contents" tab shows the stored contents with the rescan and remove
// buttons, the "Info" tab the file as it is now, as the last import saw it,
// and its path with a button that reveals it. The controls of both tabs are
// children of the panel itself, placed in its coordinates above the tab
// panel, and shown with their tab.
class DetailsSourceContainer : public SourcePanel {
  Q_OBJECT

 public:
  explicit DetailsSourceContainer(QWidget* parent = nullptr);

  // --- SourcePanel ---
  void ShowContents(const std::shared_ptr<zobElementSet>& contents) override;
  bool SetPath(const QString& path) override;
  void SetLoadingVisible(bool visible) override;
  void SetSourceModified(const QString& text) override;
  void SetSourceSize(const QString& text) override;
  void SetLastImportModified(const QString& text) override;
  void SetLastImportSize(const QString& text) override;
  void SetLastImportImported(const QString& text) override;
  QAbstractButton* CommandButton(Command command) const override;

  QString Path() const { return pPath; }

  // --- controls ---
  QTabWidget* TabPanel1() const { return tabPanel; }
  zobElementSetListBox* lb_Contents() const { return contents; }
  QLabel* l_Loading() const { return loading; }
  QPushButton* b_Rescan() const { return rescan; }
  QPushButton* b_RemoveContents() const { return removeContents; }
  QLabel* l_SourceModified() const { return sourceModified; }
  QLabel* l_SourceSize() const { return sourceSize; }
  QLabel* l_LastImportModified() const { return lastImportModified; }
  QLabel* l_LastImportSize() const { return lastImportSize; }
  QLabel* l_LastImportImported() const { return lastImportImported; }
  kova_PathBar* PathBar1() const { return pathBar; }
  QPushButton* b_Reveal() const { return reveal; }

  // --- handlers ---
  void TabPanel1_Change();
  void b_Rescan_Action();
  void b_RemoveContents_Action();
  void b_Reveal_Action();

 private:
  void ShowTab(int index);

  QString pPath;
  bool loadingDone = false;  // the label never shows again once the fill ended
  QTabWidget* tabPanel = nullptr;
  zobElementSetListBox* contents = nullptr;
  QLabel* loading = nullptr;
  QPushButton* rescan = nullptr;
  QPushButton* removeContents = nullptr;
  QLabel* sourceModified = nullptr;
  QLabel* sourceSize = nullptr;
  QLabel* lastImportModified = nullptr;
  QLabel* lastImportSize = nullptr;
  QLabel* lastImportImported = nullptr;
  kova_PathBar* pathBar = nullptr;
  QPushButton* reveal = nullptr;
  // The controls of each tab, shown while it is current.
  QList<QPointer<QWidget>> tabControls[2];
};
