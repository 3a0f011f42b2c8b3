#include "app/AppStartup.h"

#include "app/App.h"
#include "app/AppWindows.h"
#include "app/MenuBar1.h"
#include "app/MenuDispatch.h"
#include "app/kova_MenuBar.h"
#include "app/TerminateSignal.h"
#include "platform/CustomTemplatesFolderStatus.h"
#include "platform/UserFolders.h"
#include "projectreader/FileTypes.h"
#include "toolkit/WidgetDesktopActions.h"
#include "toolkit/WidgetFileDialogs.h"
#include "toolkit/WidgetMessageBoxes.h"
#include "toolkit/WindowRegistry.h"

struct AppStartup::Services {
  WidgetMessageBoxes messageBoxes;
  WidgetFileDialogs fileDialogs;
  WidgetDesktopActions desktopActions;
  WindowRegistry windowRegistry;
  AppWindows* installed = nullptr;  // the windows the executable installs, when set
  std::unique_ptr<TerminateSignal> terminate;
};

AppStartup::AppStartup() : services(std::make_unique<Services>()) {
  MessageBoxes::setCurrent(&services->messageBoxes);
  FileDialogs::setCurrent(&services->fileDialogs);
  DesktopActions::setCurrent(&services->desktopActions);
  UserFolders::setCurrent(UserFolders::FromStandardPaths());
  InitFileTypes();
}

AppStartup::~AppStartup() {
  MenuDispatch::SetQuitAction({});
  MenuDispatch::SetApplicationHost(nullptr);
  kova_MenuBar::SetApplication(nullptr);
  // The application added its Window and Help menus to the shared bar; a
  // later start in the same process builds them anew on a fresh one.
  MenuBar1::DiscardShared();
  CustomTemplatesFolderStatus::setCurrent(nullptr);
  if (AppWindows::current() == services->installed) AppWindows::setCurrent(nullptr);
  if (&DesktopActions::current() == &services->desktopActions) DesktopActions::setCurrent(nullptr);
  if (&FileDialogs::current() == &services->fileDialogs) FileDialogs::setCurrent(nullptr);
  if (&MessageBoxes::current() == &services->messageBoxes) MessageBoxes::setCurrent(nullptr);
}

void AppStartup::SetWindows(AppWindows& windows) {
  services->installed = &windows;
  AppWindows::setCurrent(&windows);
}

void AppStartup::Start(App& app, const QStringList& fileArguments) {
  // The designed menu bar and every handler are the application's before
  // the open event runs.
  kova_MenuBar::SetApplication(&MenuBar1::Shared());
  app.AddMenuHandlers();
  MenuDispatch::SetApplicationHost(&app);
  MenuDispatch::SetQuitAction([&app] { app.QuitRequest(); });
  CustomTemplatesFolderStatus::setCurrent(&app);
  services->terminate = std::make_unique<TerminateSignal>([&app] { app.QuitRequest(); });
  app.Start(fileArguments);
}
