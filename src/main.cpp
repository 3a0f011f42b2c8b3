#include "app/App.h"
#include "app/AppStartup.h"
#include "appwindows/ZobrinWindows.h"

#include <QApplication>

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  QApplication::setQuitOnLastWindowClosed(false);
  ZobrinWindows windows;
  AppStartup startup;
  startup.SetWindows(windows);
  App app;
  // Every argument is a document to open; there are no options.
  startup.Start(app, QApplication::arguments().mid(1));
  return QApplication::exec();
}
