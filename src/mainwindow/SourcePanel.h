#pragma once

#include "mainwindow/zobDetailsContainer.h"

#include <memory>

class zobElementSet;

// The panel of a source whose project file is where it was recorded: its
// contents list, its path bar and the facts of the file and of the last
// import. Its own buttons reach the main window themselves.
class SourcePanel : public zobDetailsContainer {
  Q_OBJECT

 public:
  using zobDetailsContainer::zobDetailsContainer;

  // Shows the set in the contents list, with folders and the info row.
  virtual void ShowContents(const std::shared_ptr<zobElementSet>& contents) = 0;
  // The path bar's path, also kept for revealing the file.
  virtual bool SetPath(const QString& path) = 0;
  // The "Loading..." label over the contents list.
  virtual void SetLoadingVisible(bool visible) = 0;

  // The "Source" group: the file as it is now.
  virtual void SetSourceModified(const QString& text) = 0;
  virtual void SetSourceSize(const QString& text) = 0;
  // The "Last Import" group: the file as the last scan saw it.
  virtual void SetLastImportModified(const QString& text) = 0;
  virtual void SetLastImportSize(const QString& text) = 0;
  virtual void SetLastImportImported(const QString& text) = 0;
};
