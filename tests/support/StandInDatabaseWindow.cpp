/*
 * Opens the database of a file and owns that connection for as long as the window lives. The
 * constructor hands its progress bar to kova_Progress; LoadFromFile then opens the file, records
 * the location that GetFilePath reads back, and ends in Show. A load that fails ends in a message
 * and a closed window instead.
 */
#include "support/StandInDatabaseWindow.h"

#include "app/App.h"
#include "app/DatabaseOpenMessages.h"
#include "database/zobDatabase.h"
#include "platform/MessageBoxes.h"
#include "platform/kova_Progress.h"
#include "toolkit/ProgressBar.h"

#include <QFileInfo>
#include <QStatusBar>

StandInDatabaseWindow::StandInDatabaseWindow(QWidget* parent) : DatabaseWindow(parent) {
  setObjectName(QStringLiteral("win_Main"));
  resize(900, 600);
  // The base shows the application's menus; nothing else shows yet.
  progress = new toolkit::ProgressBar(this);
  progress->setVisible(false);
  statusBar()->setSizeGripEnabled(false);
  statusBar()->addPermanentWidget(progress);
  kova_Progress::SetBar(progress);
}

// Defaulted here because destroying the unique_ptr needs the complete zobDatabase, which the
// header only declares.
StandInDatabaseWindow::~StandInDatabaseWindow() = default;

bool StandInDatabaseWindow::LoadFromFile(const FileLocation& location) {
  QString problem;
  try {
    // When this throws, the assignment never happens, so a database opened earlier stays in place.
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
  SetMyFolderitem(location);
  QString title = location.name();
  // Drops the seven characters of the extension whatever their case: "Sales.ZOBRIN" becomes
  // "Sales".
  if (title.endsWith(QStringLiteral(".zobrin"), Qt::CaseInsensitive)) title.chop(7);
  SetTitle(title);
  Show();
  return true;
}

QString StandInDatabaseWindow::GetFilePath() const { return pMyFolderItem.path(); }

void StandInDatabaseWindow::Show() {
  DatabaseWindow::Show();
  if (App* app = App::Instance(); app && app->DatabaseIsNew()) app->ClearDatabaseIsNew();
}
