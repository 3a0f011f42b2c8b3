#include "app/App.h"
#include "app/AppStartup.h"
#include "appwindows/ZobrinWindows.h"
#include "commandline/CommandLine.h"
#include "commandline/CommandLineArguments.h"
#include "platform/DisplayCheck.h"

#include <QApplication>
#include <QCoreApplication>
#include <cstdio>
#include <cstdlib>

int main(int argc, char* argv[]) {
  QStringList arguments;
  for (int index = 1; index < argc; ++index) arguments.append(QString::fromLocal8Bit(argv[index]));
  // A command runs without a display and without the single-instance guard,
  // so it never reaches the desktop application below.
  if (CommandLineArguments::IsCommand(arguments)) {
    QCoreApplication application(argc, argv);
    const int status = CommandLine::Run(QCoreApplication::arguments().mid(1));
    // By now the command has closed its database, removed its temporary
    // files and written its lines; what is left is memory (the build's pages
    // and item model, still queued for the background release, which runs
    // below the work's priority). The system takes it back at once, where
    // freeing it object by object would keep a finished command waiting.
    std::fflush(nullptr);
    std::_Exit(status);
  }
  // Without a display Qt would end the process on making the application.
  if (!DisplayCheck::HasDisplay()) return CommandLine::RefuseWithoutDisplay();
  QApplication application(argc, argv);
  QApplication::setQuitOnLastWindowClosed(false);
  ZobrinWindows windows;
  AppStartup startup;
  startup.SetWindows(windows);
  App app;
  // Every argument is a document to open.
  startup.Start(app, QApplication::arguments().mid(1));
  return QApplication::exec();
}
