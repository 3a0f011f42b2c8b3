#pragma once

#include "app/MenuHandlers.h"
#include "app/kova_WindowMenu.h"
#include "platform/FileLocation.h"

#include <QMainWindow>

class DocumentFileSteps;

// The base of a window that shows one document kept in one file: the title
// with its changed mark, the question before a changed document closes, the
// Close, Save and Save As commands, a save that replaces an existing file only
// once the new contents are written in full, the save dialog and loading a
// text document. The subclass turns file text into its content and back, and
// may replace loading and saving altogether.
//
// Every document window shows the application's menu bar and registers its
// three handlers (FileClose, FileSave, FileSaveAs) when it is made; the
// creator runs Event_Open once right after making it. A closed window is
// deleted, as a closed document is gone.
class kova_DocWindow : public QMainWindow, public kova_WindowMenuWindow, public MenuHandlerHost {
  Q_OBJECT

 public:
  explicit kova_DocWindow(QWidget* parent = nullptr);
  ~kova_DocWindow() override;

  // The window's open event: clears the changed flag, then raises Open.
  // Runs once; later calls do nothing.
  void Event_Open();
  // True keeps the window open; the quitting flag is not looked at.
  virtual bool Event_CancelClose(bool appQuitting);
  // The window's part of the enabling pass.
  void Event_EnableMenuItems() override;

  // Shows the window and brings it to the front.
  virtual void Show();

  virtual bool FileClose_Action();
  virtual bool FileSave_Action();
  virtual bool FileSaveAs_Action();

  // The save question; True keeps the window open.
  virtual bool DoCancelClose();
  // The safe save into the file; True on success.
  virtual bool DoSave(const FileLocation& file);
  // 0 saved, 1 the save dialog was cancelled, 2 the save failed.
  virtual int DoSaveAs();
  // The absolute path of the document's file; "" without one.
  virtual QString GetFilePath() const;
  virtual FileLocation GetFileToSave();
  virtual bool LoadFromFile(const FileLocation& file);
  virtual void SetDirty(bool dirty);
  // Raises the missing-object error for none.
  virtual void SetMyFolderitem(const FileLocation& file);
  virtual void SetTitle(const QString& title);
  virtual void UpdateTitle();

  bool IsDirty() const { return pDirty; }
  // Closed and waiting for its deletion.
  bool IsClosed() const { return closed; }
  QString TrueTitle() const { return pTrueTitle; }
  FileLocation MyFolderItem() const { return pMyFolderItem; }

  static constexpr int kSaved = 0;
  static constexpr int kSaveCancelled = 1;
  static constexpr int kSaveFailed = 2;

  // Replaces the file steps of the safe save (not owned); nullptr restores
  // the real ones.
  void SetFileSteps(DocumentFileSteps* steps) { fileSteps = steps; }

 protected:
  // Events raised to the subclass.
  virtual void EnableMenuItems() {}
  virtual bool FinalizeLoadFromFile() { return false; }
  virtual void Open() {}

  // Subclass hooks of the base's text loading and saving.
  virtual bool BuildFromFileContents(const QString& contents);
  virtual QString CreateFileContents();

  void closeEvent(QCloseEvent* event) override;

  bool pDirty = false;
  FileLocation pMyFolderItem;
  QString pTrueTitle;

 private:
  DocumentFileSteps& Steps() const;
  // Removes the old file for the rename of the written one: up to three
  // deletes, then the trash.
  bool RemoveOldFile(const FileLocation& old);

  DocumentFileSteps* fileSteps = nullptr;
  bool opened = false;
  bool closed = false;
};
