/*
 * A plain main window that opens a database and shows the menus, a title and a status bar with a
 * progress bar. LoadFromFile opens the database first and only then records the file, sets the
 * title and shows the window.
 */
#include "app/StandInDatabaseWindow.h"

#include "app/App.h"
#include "app/DatabaseOpenMessages.h"
#include "app/kova_MenuBar.h"
#include "database/zobDatabase.h"
#include "platform/MessageBoxes.h"
#include "platform/kova_Progress.h"
#include "toolkit/ProgressBar.h"

#include <QFileInfo>
#include <QStatusBar>

StandInDatabaseWindow::StandInDatabaseWindow(QWidget* parent) : DatabaseWindow(parent) {
  // Qt deletes the window once a close is accepted, so callers must not keep using it after
  // LoadFromFile answered false.
  setAttribute(Qt::WA_DeleteOnClose);
  setObjectName(QStringLiteral("win_Main"));
  resize(900, 600);
  // The window shows the application's menus and nothing else yet.
  if (kova_MenuBar* bar = kova_MenuBar::Application()) bar->Attach(*menuBar());
  progress = new toolkit::ProgressBar(this);
  progress->setVisible(false);
  statusBar()->setSizeGripEnabled(false);
  statusBar()->addPermanentWidget(progress);
  kova_Progress::SetBar(progress);
}

StandInDatabaseWindow::~StandInDatabaseWindow() = default;

bool StandInDatabaseWindow::LoadFromFile(const FileLocation& location) {
  // Stays empty on success. Exceptions of other types pass on to the caller.
  QString problem;
  try {
    database = std::make_unique<zobDatabase>(zobDatabase::OpenExisting, location);
  } catch (const zobDatabaseVersionTooNewException& error) {
    problem = DatabaseOpenMessages::TooNew(error);
  } catch (const zobDatabaseException& error) {
    problem = DatabaseOpenMessages::OpenProblem(error);
  }
  if (!problem.isEmpty()) {
    MessageBoxes::current().ShowMessage(problem);
    close();
    return false;
  }
  file = location;
  QString title = file.name();
  // The extension has seven characters: "Films.ZOBRIN" becomes "Films".
  if (title.endsWith(QStringLiteral(".zobrin"), Qt::CaseInsensitive)) title.chop(7);
  setWindowTitle(title);
  Show();
  return true;
}

QString StandInDatabaseWindow::GetFilePath() const { return file.path(); }

void StandInDatabaseWindow::Show() {
  show();
  raise();
  activateWindow();
  // Showing a window uses up the application's new-database flag.
  if (App* app = App::Instance(); app && app->DatabaseIsNew()) app->ClearDatabaseIsNew();
}

void StandInDatabaseWindow::Event_EnableMenuItems() {
  // FileClose has automatic enabling, so it is on by now; the front window's event runs last and
  // turns it off again.
  if (kova_MenuBar* bar = kova_MenuBar::Application())
    if (QAction* close = bar->FindItem(QStringLiteral("FileClose"))) close->setEnabled(false);
}
