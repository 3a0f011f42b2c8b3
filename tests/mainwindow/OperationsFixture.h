#pragma once

#include "mainwindow/MainWindowFixture.h"

#include "filterpanel/FilterPanelFactory.h"
#include "mainwindow/zobDocSetItem.h"
#include "mainwindow/zobSourceItem.h"
#include "platform/FileDialogs.h"
#include "support/ScriptedFileDialogs.h"
#include "panels/SourceDocSetPanelFactory.h"
#include "platform/KillableThread.h"
#include "projectreader/RBVCPFileTypes.h"
#include "support/Screenshots.h"
#include "toolkit/ModalRunner.h"

#include <QFileInfo>

// A main window with its real operations, panel set-ups and panels, made by
// the factories start-up installs; the scripted file dialogs and modal runs
// of one test.
struct OperationsFixture : MainWindowFixture {
  ScriptedFileDialogs files;
  QTemporaryDir folder;

  OperationsFixture() {
    // The open dialog's project filter comes from the registered types.
    static const bool registered = (RBVCPFileTypes::Initialize(), true);
    Q_UNUSED(registered);
    FileDialogs::setCurrent(&files);
    PanelFactory::Install(std::make_shared<FilterPanelFactory>(std::make_shared<SourceDocSetPanelFactory>()));
  }
  ~OperationsFixture() {
    ModalRunner::EndScripting();
    PanelFactory::Install(nullptr);
    FileDialogs::setCurrent(nullptr);
  }

  std::unique_ptr<win_Main> OpenWindow() {
    auto window = std::make_unique<win_Main>();
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    if (!window->LoadFromFile(database.file())) return nullptr;
    return window;
  }

  // A file of the temporary folder with some text; its path.
  QString MakeFile(const QString& name, const QByteArray& text = "x") {
    const QString path = folder.filePath(name);
    QFile file(path);
    if (file.open(QIODevice::WriteOnly)) file.write(text);
    return path;
  }

  // A `sources` row for the file as it is now, stored at `storedPath`.
  qint64 InsertSource(const QString& filePath, const QString& storedPath, const QString& lastUpdated = QString()) {
    const QFileInfo info(filePath);
    const QString saveInfo = info.exists() ? SavedLocation::ForPath(filePath).ToBase64() : QString();
    database->ExecuteWith(QStringLiteral("INSERT INTO sources (name, saveinfo, path, modification, size, lastUpdated) "
                                         "VALUES (?, ?, ?, ?, ?, ?)"),
                          {info.fileName(), saveInfo, storedPath,
                           info.lastModified().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")), info.size(),
                           lastUpdated.isEmpty() ? QVariant() : QVariant(lastUpdated)});
    return database->LastRowID();
  }

  QString Text(const QString& sql) {
    RowSetRef rows = database->SQLSelect(sql);
    return rows && rows->RowCount() > 0 ? rows->TextColumn(rows->ColumnNames().first()) : QStringLiteral("<none>");
  }
  qint64 Count(const QString& table) { return Text(QStringLiteral("SELECT count(*) FROM ") + table).toLongLong(); }
};

// The details panel the window shows now.
inline zobDetailsContainer* Shown(win_Main& window) {
  return window.cc_Content()->DetailsDummyContainer1()->GetContents();
}

// Selects the item and lets its panel be built.
inline void SelectAndBuild(win_Main& window, const QString& section, qint64 id) {
  auto* list = window.SideBarList();
  if (section == win_Main::kSourceFiles) list->SelectSourceByDBID(id);
  else if (section == win_Main::kFilters) list->SelectFilterByDBID(id);
  else list->SelectDocSetByDBID(id);
  RunEventLoop();
}
