// app_instancehelper: a second process for the single-instance tests. It
// runs Zobrin's application object ("zobrin") or one with another instance
// policy ("policy <n>") and prints, one line each, what it shows and opens
// instead of showing it, so the test reads what a user would see. Zobrin's
// question before it changes databases is answered Yes.
//
//   app_instancehelper zobrin [files...]
//   app_instancehelper policy <1|2|3> [files...]

#include "app/App.h"
#include "app/AppStartup.h"
#include "app/AppWindows.h"
#include "platform/BundleResources.h"
#include "platform/MessageBoxes.h"
#include "support/StandInDatabaseWindow.h"
#include "support/StandInSplash.h"
#include "support/StandInWindows.h"

#include <QApplication>
#include <QTextStream>
#include <cstdio>

namespace {

void Print(const QString& line) {
  QTextStream out(stdout);
  out << line << Qt::endl;
  std::fflush(stdout);
}

class PrintingMessageBoxes : public MessageBoxes {
 public:
  void ShowMessage(const QString& text) override { Print(QStringLiteral("message: ") + text); }
  QString ShowBox(const MessageBoxRequest& request) override {
    Print(QStringLiteral("message: ") + request.message);
    return request.ShownActionCaption();
  }
};

QString Hex(const QString& path) { return QString::fromLatin1(path.toUtf8().toHex()); }

// The main window stand-in, telling which database it shows.
class PrintingDatabaseWindow : public StandInDatabaseWindow {
 public:
  bool LoadFromFile(const FileLocation& file) override {
    const bool loaded = StandInDatabaseWindow::LoadFromFile(file);
    if (loaded) Print(QStringLiteral("window ") + Hex(file.path()));
    return loaded;
  }
};

class PrintingWindows : public StandInWindows {
 public:
  DatabaseWindow* NewDatabaseWindow() override { return new PrintingDatabaseWindow(); }
  QWidget* ShowSplash() override {
    auto* splash = new StandInSplash();
    splash->show();
    return splash;
  }
  bool IsSplash(const QWidget* window) const override { return qobject_cast<const StandInSplash*>(window); }
  void ShowAbout() override {}
  bool AskCreateOrLocate(int&) override {
    Print(QStringLiteral("create or locate"));
    return false;
  }
  ChangeAnswer ConfirmChangeDatabase(const QString& nativePath) override {
    Print(QStringLiteral("confirm ") + Hex(nativePath));
    return ChangeAnswer::Yes;
  }
};

// Zobrin's application object as it is, telling when it came to the front
// and when its start-up is over.
class ZobrinApp : public App {
 public:
  void ComeToFront() override {
    Print(QStringLiteral("front"));
    App::ComeToFront();
  }

 protected:
  void PostFinalSetup() override {
    App::PostFinalSetup();
    Print(QStringLiteral("ready"));
  }
};

// Zobrin's identity with another policy; it keeps one window open and
// reports the documents that reach it.
class PolicyApp : public App {
 public:
  explicit PolicyApp(int policy) : policy(policy) {}
  bool DoOpenDocument(const FileLocation& file) override {
    Print(QStringLiteral("open ") + Hex(file.path()));
    return true;
  }
  void ComeToFront() override { Print(QStringLiteral("front")); }

 protected:
  int ProvideMultipleInstanceAction() override { return policy; }
  void PostFinalSetup() override {
    window = std::make_unique<QWidget>();
    window->show();
    Print(QStringLiteral("ready"));
  }

 private:
  int policy;
  std::unique_ptr<QWidget> window;
};

}  // namespace

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  QApplication::setQuitOnLastWindowClosed(false);
  QStringList arguments = QApplication::arguments().mid(1);
  if (arguments.isEmpty()) return 2;
  const QString mode = arguments.takeFirst();

  AppStartup startup;
  // The helper lives outside the bundle.
  BundleResources::setResourcesFolderForTesting(QStringLiteral(ZOBRIN_RESOURCES_DIR));
  PrintingMessageBoxes boxes;
  PrintingWindows windows;
  MessageBoxes::setCurrent(&boxes);
  AppWindows::setCurrent(&windows);

  std::unique_ptr<App> app;
  if (mode == QStringLiteral("zobrin")) {
    app = std::make_unique<ZobrinApp>();
  } else if (mode == QStringLiteral("policy") && !arguments.isEmpty()) {
    app = std::make_unique<PolicyApp>(arguments.takeFirst().toInt());
  } else {
    return 2;
  }
  startup.Start(*app, arguments);
  const int code = QApplication::exec();
  Print(QStringLiteral("exit %1").arg(code));
  return code;
}
