// Giving a moved or missing source its project file again: a file the user
// chooses, or the file at the path its saved location resolves to now.

#include "mainwindow/win_Main.h"

#include "database/SourceRows.h"
#include "database/zobDatabase.h"
#include "mainwindow/RightContainer.h"
#include "mainwindow/zobSideBarListBox.h"
#include "mainwindow/zobSourceItem.h"
#include "platform/FileDialogs.h"
#include "platform/MessageBoxes.h"
#include "platform/PathIdentity.h"
#include "platform/SavedLocation.h"
#include "platform/TextCase.h"
#include "platform/sqlite/Transaction.h"
#include "projectreader/FileTypeRegistry.h"
#include "projectreader/RBVCPFileTypes.h"
#include "workflows/EngineStartup.h"

#include <QFileInfo>
#include <QPointer>

namespace {

// Points a stored source at its project file again, either one the user picks or the one its saved
// location now leads to. Both ways check the selection, read the row, write it in a Transaction
// and then rebuild the details panel and the source statuses from the database. Each failure is
// shown with a code naming the check or step that stopped it.
void ShowChangeProblem(const QString& code) {
  MessageBoxes::current().ShowMessage(QStringLiteral("There was a problem making the change (code=%1).").arg(code));
}

// Meaningful only after the edit's Run has returned false, when there is a failed step to name.
QString CodeOf(const Transaction& edit) {
  return Transaction::MessageCode(edit.FailedStep());
}

}  // namespace

void win_Main::ChooseNewFileForSelectedSourceFile(QObject* sender) {
  // The panel that asked is replaced below while its button is handled.
  QPointer<QObject> keep(sender);
  if (!pDB) return ShowChangeProblem(QStringLiteral("dbn"));
  // A selection that has moved to another section ends the request without a message; a selected
  // item that is not a source is reported.
  if (!textEquals(SideBarList()->GetSectionForSelectedItem(), kSourceFiles)) return;
  auto item = std::dynamic_pointer_cast<zobSourceItem>(SideBarList()->GetSelectedItem());
  if (!item) return ShowChangeProblem(QStringLiteral("nas"));
  const qint64 sourceID = item->GetID();
  ChooseAndStoreNewFile(sourceID);
  // Whatever became of the choice, the panel shows the row as it is now.
  SetupDetailsSourceContainer(cc_Content()->DetailsDummyContainer1(), sourceID);
  RefreshSourceStatuses();
}

// Returns nothing because the caller refreshes in any case: a cancelled dialog is silent and each
// failure shows its own message. The caller must have checked pDB, which is dereferenced here.
void win_Main::ChooseAndStoreNewFile(qint64 sourceID) {
  // Qt's file dialogs expect several name filters in one string, separated by two semicolons.
  QString chosen = FileDialogs::current().ChooseFileToOpen(
      QString(), FileTypeRegistry::Shared().NameFilters(RBVCPFileTypes::All()).join(QStringLiteral(";;")));
  if (chosen.isEmpty()) return;
  // A link is replaced by its target, so the name, path and saved location stored below all
  // describe the real file. canonicalFilePath is empty when the target does not exist, which ends
  // with the code ra.
  if (QFileInfo(chosen).isSymLink()) {
    chosen = QFileInfo(chosen).canonicalFilePath();
    if (chosen.isEmpty()) return ShowChangeProblem(QStringLiteral("ra"));
  }
  // Only the presence of the row matters here; without it there would be nothing to update.
  if (!SourceRows::ReadBeforeNewFile(*pDB, sourceID)) return ShowChangeProblem(QStringLiteral("rss"));

  const QFileInfo file(chosen);
  const QString path = file.absoluteFilePath();
  Transaction edit(*pDB);
  const bool written = edit.Run([&] {
    return StepPreparedWrite(
        edit, QStringLiteral("rse"), QStringLiteral("rsu"),
        SourceRows::WriteFile(*pDB, sourceID, file.fileName(), path, SavedLocation::ForPath(path).ToBase64()));
  });
  if (!written) ShowChangeProblem(CodeOf(edit));
}

// Writes only the path: the saved location already resolves to the new place and stays as it is.
void win_Main::UseNewLocationForSelectedSourceFile(QObject* sender) {
  QPointer<QObject> keep(sender);
  if (!pDB) return ShowChangeProblem(QStringLiteral("dbn"));
  if (!textEquals(SideBarList()->GetSectionForSelectedItem(), kSourceFiles)) return;
  auto item = std::dynamic_pointer_cast<zobSourceItem>(SideBarList()->GetSelectedItem());
  if (!item) return ShowChangeProblem(QStringLiteral("nsi"));
  const qint64 sourceID = item->GetID();
  const std::optional<SourceRows::Row> row = SourceRows::ReadBeforeNewPath(*pDB, sourceID);
  if (!row) return ShowChangeProblem(QStringLiteral("rss"));
  const QString newPath =
      SavedLocation::FromBase64(row->saveInfo).Resolve(EngineStartup::SavedLocationBaseFolder());
  const QString storedPath = row->path;
  // Nothing is written when the location resolves nowhere or to the path already stored. An empty
  // stored path does not stop the write, so a resolved /b/p is then stored.
  if (newPath.isEmpty() || (!storedPath.isEmpty() && PathIdentity::SamePath(newPath, storedPath))) return;

  Transaction edit(*pDB);
  // Stays false when the transaction fails to begin, as the lambda then never runs.
  bool prepared = false;
  const bool written = edit.Run([&] {
    const PreparedWrite write = SourceRows::WritePath(*pDB, sourceID, newPath);
    prepared = write != PreparedWrite::NotPrepared;
    return StepPreparedWrite(edit, QStringLiteral("ps"), QStringLiteral("u"), write);
  });
  if (!written) {
    ShowChangeProblem(CodeOf(edit));
    // Nothing was written when the transaction did not begin or the
    // statement could not be made: nothing to show again.
    if (edit.FailedStep() == Transaction::kBeginStep || !prepared) return;
  }
  // Also reached when the statement was made but failed to run or commit, so the panel shows what
  // the row really holds.
  SetupDetailsSourceContainer(cc_Content()->DetailsDummyContainer1(), sourceID);
  RefreshSourceStatuses();
}
