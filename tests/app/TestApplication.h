#pragma once

#include "app/MenuBar1.h"
#include "app/MenuDispatch.h"
#include "app/kova_Application.h"
#include "app/kova_DocWindow.h"
#include "app/kova_MenuBar.h"
#include "app/kova_MenuItem.h"
#include "platform/FileDialogs.h"
#include "platform/MessageBoxes.h"
#include "projectreader/FileTypeRegistry.h"
#include "support/RecordingMessageBoxes.h"
#include "support/ScriptedFileDialogs.h"
#include "toolkit/WindowRegistry.h"

#include <QFile>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTemporaryDir>
#include <memory>

// A document window that keeps a text document.
class TextDocWindow : public kova_DocWindow {
 public:
  TextDocWindow() {
    text = new QPlainTextEdit;
    setCentralWidget(text);
    resize(480, 300);
  }

  void Edit(const QString& contents) {
    text->setPlainText(contents);
    SetDirty(true);
  }
  QString Contents() const { return text->toPlainText(); }

  QPlainTextEdit* text;
  bool finalize = true;  // the answer to FinalizeLoadFromFile
  int builds = 0;        // file contents taken in

 protected:
  // A file that begins with "REFUSE" is not a document of this kind.
  bool BuildFromFileContents(const QString& contents) override {
    ++builds;
    if (contents.startsWith(QLatin1String("REFUSE"))) return false;
    text->setPlainText(contents);
    return true;
  }
  QString CreateFileContents() override { return text->toPlainText(); }
  bool FinalizeLoadFromFile() override { return finalize; }
};

// An application base with Zobrin's answers, made ready without the start-up
// sequence: the fields the open event would fill are set and the same menu
// builders run over the bar given.
class TestApplication : public kova_Application {
 public:
  TestApplication() {
    typeId = FileTypeRegistry::Shared().Register({QStringLiteral("Zobrin Database"), QStringLiteral("zobrin;zdb"),
                                                  QString(), QString(), QString()});
  }
  ~TestApplication() override {
    MenuDispatch::SetApplicationHost(nullptr);
    kova_MenuBar::SetApplication(nullptr);
    FileTypeRegistry::Shared().Withdraw(typeId);
    for (const QPointer<TextDocWindow>& window : made) delete window.data();
  }

  void Prepare(kova_MenuBar& bar, bool ready = true) {
    pIsDocumentBased = true;
    pAppIdentifier = QStringLiteral("com.zobrin.Test");
    pAppDisplayName = QStringLiteral("Zobrin");
    pOpenFileType = QStringLiteral("Zobrin Database");
    pSaveFileType = QStringLiteral("Zobrin Database");
    pSaveExtension = QStringLiteral(".zobrin");
    pReadyForNewAndOpenDocument = ready;
    pUsesWindowMenu = true;
    kova_MenuBar::SetApplication(&bar);
    MenuDispatch::SetApplicationHost(this);
    BuildWindowMenu();
    if (WantsOpenRecentMenu()) SetupOpenRecentMenu();
    SetupFileMenus();
    BuildHelpMenu();
  }

  void SetDocumentBased(bool on) { pIsDocumentBased = on; }
  QMenu* OpenRecentMenu() const { return pOpenRecentMenu; }
  QAction* ClearMenuItem() const { return pClearOpenRecentMenuItem; }
  QAction* FileCloseItem() const { return pFileCloseMenu; }
  QAction* FileSaveItem() const { return pFileSaveMenu; }

  QList<QPointer<TextDocWindow>> made;
  bool failWindow = false;
  bool wantsOpenRecent = true;

 protected:
  kova_DocWindow* CreateDocumentWindow() override {
    if (failWindow) return nullptr;
    // Shown at once, as a window that is visible by default.
    auto* window = new TextDocWindow;
    made.append(window);
    window->show();
    return window;
  }
  bool WantsOpenRecentMenu() override { return wantsOpenRecent; }

 private:
  quint64 typeId = 0;
};

// Adds an item of that name at the top of the bar's File menu.
inline QAction* AddFileMenuItem(kova_MenuBar& bar, const QString& name, const QString& caption) {
  QMenu* file = bar.Child(QStringLiteral("FileMenu"));
  auto* item = new kova_MenuItem(caption, file);
  item->SetName(name);
  file->insertAction(file->actions().value(0), item);
  return item;
}

inline void WriteFile(const QString& path, const QByteArray& content) {
  QFile file(path);
  if (file.open(QIODevice::WriteOnly)) file.write(content);
}

inline QByteArray ReadFile(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// What each test of the application base starts from: a window registry,
// Zobrin's menu bar with the test application made ready over it, recording
// message boxes and file dialogs, and a temporary folder.
struct ApplicationFixture {
  std::unique_ptr<QTemporaryDir> folder;
  std::unique_ptr<WindowRegistry> registry;
  std::unique_ptr<MenuBar1> bar;
  std::unique_ptr<TestApplication> app;
  RecordingMessageBoxes boxes;
  ScriptedFileDialogs dialogs;

  // Without a bar: the caller builds one and prepares the application.
  void SetUp(bool withBar = true) {
    folder = std::make_unique<QTemporaryDir>();
    registry = std::make_unique<WindowRegistry>();
    boxes = RecordingMessageBoxes();
    dialogs = ScriptedFileDialogs();
    MessageBoxes::setCurrent(&boxes);
    FileDialogs::setCurrent(&dialogs);
    if (!withBar) return;
    bar = std::make_unique<MenuBar1>();
    app = std::make_unique<TestApplication>();
    app->Prepare(*bar);
  }
  void TearDown() {
    MessageBoxes::setCurrent(nullptr);
    FileDialogs::setCurrent(nullptr);
    app.reset();
    bar.reset();
    registry.reset();
  }

  QString Path(const QString& name) const { return folder->filePath(name); }
  // A file of that name in the folder, with the contents.
  QString Written(const QString& name, const QByteArray& content = "text") const {
    WriteFile(Path(name), content);
    return Path(name);
  }
};
