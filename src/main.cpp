#include "app/App.h"
#include "app/AppStartup.h"
#include "appwindows/ZobrinWindows.h"
#include "commandline/CommandLine.h"
#include "commandline/CommandLineArguments.h"
#include "platform/DisplayCheck.h"

#include <QApplication>
#include <QCoreApplication>

int main(int argc, char* argv[]) {
  QStringList arguments;
  for (int index = 1; index < argc; ++index) arguments.append(QString::fromLocal8Bit(argv[index]));
  // A command runs without a display and without the single-instance guard,
  // so it never reaches the desktop application below.
  if (CommandLineArguments::IsCommand(arguments)) {
    QCoreApplication application(argc, argv);
    return CommandLine::Run(QCoreApplication::arguments().mid(1));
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
