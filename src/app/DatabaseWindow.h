#pragma once

#include "platform/FileLocation.h"

#include <QMainWindow>

// The main window as the application object knows it: one per open
// document database. The main window derives from it; AppWasActivated and
// TemplatesChanged do nothing here.
class DatabaseWindow : public QMainWindow {
  Q_OBJECT

 public:
  explicit DatabaseWindow(QWidget* parent = nullptr);

  // Opens the database in the file and shows the window; false (after its
  // message, the window closed) when it cannot be opened.
  virtual bool LoadFromFile(const FileLocation& file) = 0;
  // The absolute path of the database file; empty before a load.
  virtual QString GetFilePath() const = 0;

  virtual void AppWasActivated() {}
  virtual void TemplatesChanged() {}
};
