/*
 * Sets up one run of the application for a test and takes it down again. The constructor lets
 * AppStartup install its services first, then puts the test's services and folders over them, and
 * creates the windows and the application object last. Start posts the open event, after which
 * MainWindow finds the visible database window through the window registry.
 */
#include "RoadSession.h"

#include "mainwindow/win_Main.h"
#include "platform/DesktopActions.h"
#include "platform/FileDialogs.h"
#include "platform/MessageBoxes.h"
#include "platform/UserFolders.h"
#include "toolkit/WindowRegistry.h"

#include <QDir>

RoadSession::RoadSession(const Services& services, const QString& homeFolder)
    : startup(std::make_unique<AppStartup>()) {
  // The start-up installed the widget services and the system's folders;
  // the test's take their place before anything is shown.
  MessageBoxes::setCurrent(services.boxes);
  FileDialogs::setCurrent(services.files);
  DesktopActions::setCurrent(services.desktop);
  const QDir home(homeFolder);
  for (const char* folder : {"config", "data", "run"}) home.mkpath(QString::fromLatin1(folder));
  UserFolders folders;
  folders.userPreferences = FileLocation(home.filePath(QStringLiteral("config")));
  folders.userData = FileLocation(home.filePath(QStringLiteral("data")));
  UserFolders::setCurrent(folders);
  // Closing the last window would end the event loop of the test.
  WindowRegistry::Current()->SetQuitActionForTesting([this] { ++autoQuits; });
  windows = std::make_unique<ZobrinWindows>();
  startup->SetWindows(*windows);
  app = std::make_unique<RoadApp>(home.filePath(QStringLiteral("run")));
}

RoadSession::~RoadSession() {
  // Windows still open go first, while the application object and the start-up they were created
  // under still exist. The rest follows in the reverse order of its construction.
  if (WindowRegistry* registry = WindowRegistry::Current())
    for (QWidget* window : registry->Windows()) delete window;
  app.reset();
  windows.reset();
  startup.reset();
  // The folders are shared by the whole process, so they are emptied for the next session.
  UserFolders::setCurrent(UserFolders());
}

void RoadSession::Start() { startup->Start(*app, {}); }

win_Main* RoadSession::MainWindow() {
  WindowRegistry* registry = WindowRegistry::Current();
  if (!registry) return nullptr;
  for (QWidget* window : registry->Windows())
    if (auto* main = qobject_cast<win_Main*>(window); main && main->isVisible()) return main;
  return nullptr;
}
