#pragma once

#include "app/App.h"
#include "app/AppStartup.h"
#include "appwindows/ZobrinWindows.h"

#include <QString>
#include <memory>

class QWidget;
class win_Main;

// Zobrin's application object with its instance lock in the test's own
// runtime folder, so a test beside it never meets its lock.
class RoadApp : public App {
 public:
  explicit RoadApp(const QString& runtimeFolder) : runtime(runtimeFolder) {}
  QString InstanceFolder() const override { return runtime; }

 private:
  QString runtime;
};

// One start of the application as the executable makes it: the process's
// start-up steps, the real windows and the application object. The
// services a person answers (message boxes, file dialogs, the desktop) and
// the user folders are the test's, put in place over the start-up's own.
class RoadSession {
 public:
  struct Services;
  RoadSession(const Services& services, const QString& homeFolder);
  ~RoadSession();
  RoadSession(const RoadSession&) = delete;
  RoadSession& operator=(const RoadSession&) = delete;

  // Posts the open event, as the process entry does.
  void Start();
  RoadApp& Application() { return *app; }
  // The database window shown now, or nullptr.
  static win_Main* MainWindow();
  // The number of times the last closed window would have ended the
  // event loop.
  int AutoQuits() const { return autoQuits; }

 private:
  std::unique_ptr<AppStartup> startup;
  std::unique_ptr<ZobrinWindows> windows;
  std::unique_ptr<RoadApp> app;
  int autoQuits = 0;
};

class DesktopActions;
class FileDialogs;
class MessageBoxes;

struct RoadSession::Services {
  MessageBoxes* boxes;
  FileDialogs* files;
  DesktopActions* desktop;
};
