#pragma once

#include "app/DatabaseWindow.h"

#include <memory>

class zobDatabase;
namespace toolkit {
class ProgressBar;
}

// The main window until the real one is built: opens the database of its
// file and keeps it, shows the menu bar and the shared progress bar, and
// when shown takes the "new database" mark off the application object.
class StandInDatabaseWindow : public DatabaseWindow {
  Q_OBJECT

 public:
  explicit StandInDatabaseWindow(QWidget* parent = nullptr);
  ~StandInDatabaseWindow() override;

  bool LoadFromFile(const FileLocation& file) override;
  QString GetFilePath() const override;
  zobDatabase* Database() const { return database.get(); }

  void Show() override;

 private:
  std::unique_ptr<zobDatabase> database;
  toolkit::ProgressBar* progress = nullptr;
};
