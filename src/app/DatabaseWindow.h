#pragma once

#include "app/kova_DocWindow.h"
#include "platform/FileLocation.h"

// The main window as the application object knows it: one per open
// document database, a document window whose file is the database. The main
// window derives from it; AppWasActivated and TemplatesChanged do nothing
// here.
class DatabaseWindow : public kova_DocWindow {
  Q_OBJECT

 public:
  explicit DatabaseWindow(QWidget* parent = nullptr);

  // Opens the database in the file and shows the window; false (after its
  // message, the window closed) when it cannot be opened.
  bool LoadFromFile(const FileLocation& file) override = 0;
  // The absolute path of the database file; empty before a load.
  QString GetFilePath() const override = 0;

  virtual void AppWasActivated() {}
  virtual void TemplatesChanged() {}
};
