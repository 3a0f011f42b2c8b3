#pragma once

#include <QStringList>
#include <memory>

class App;
class AppWindows;

// The start-up steps of the process, from the QApplication to the event
// loop: the widget forms of the message boxes, file dialogs and desktop
// actions, the user folders, the file types, the window registry with its
// automatic quit, the application's windows, the quit on SIGTERM; then the
// application object's open event and the documents of the launch. The
// services stay installed while the object lives. The process entry and the
// tests both run it.
class AppStartup {
 public:
  AppStartup();
  ~AppStartup();
  AppStartup(const AppStartup&) = delete;
  AppStartup& operator=(const AppStartup&) = delete;

  // Installs the application's windows (not owned; they outlive this
  // object's use of them). Until then the windows are whatever was current.
  void SetWindows(AppWindows& windows);

  // Registers the application object's seams and posts its open event and
  // the launch's documents.
  void Start(App& app, const QStringList& fileArguments);

 private:
  struct Services;
  std::unique_ptr<Services> services;
};
