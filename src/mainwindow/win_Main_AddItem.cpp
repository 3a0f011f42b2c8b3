// Adding sources, filters and documentation sets, and giving the selected
// set its sources and referenced sets.

#include "mainwindow/win_Main.h"

#include "database/DB_Routines.h"
#include "database/DocSetRows.h"
#include "database/DocSetSourceRows.h"
#include "database/FilterRows.h"
#include "database/ReferencedDocSetRows.h"
#include "database/SourceRows.h"
#include "database/zobDatabase.h"
#include "dialogs/win_AddItem.h"
#include "mainwindow/DetailsDummyContainer.h"
#include "mainwindow/DocSetPanel.h"
#include "mainwindow/RightContainer.h"
#include "mainwindow/zobDocSetItem.h"
#include "mainwindow/zobSideBarListBox.h"
#include "platform/DesktopActions.h"
#include "platform/FileDialogs.h"
#include "platform/MessageBoxes.h"
#include "platform/RuntimeException.h"
#include "platform/kova_Progress.h"
#include "platform/sqlite/Transaction.h"
#include "projectreader/FileTypeRegistry.h"
#include "projectreader/RBVCPFileTypes.h"
#include "projectreader/kova_StringExtensions.h"
#include "selection/ItemAdditions.h"
#include "toolkit/CreateWindow.h"
#include "toolkit/ModalRunner.h"

#include <QFileInfo>
#include <QLineEdit>
#include <functional>
#include <optional>

namespace {

void ShowText(const QString& text) { MessageBoxes::current().ShowMessage(text); }

}  // namespace

void win_Main::ChooseAndAddItem() {
  auto dialog = CreateWindow<win_AddItem>();
  dialog->SetExistingNames(std::make_shared<QStringList>(SideBarList()->GetItemNamesForSection(kFilters)),
                           std::make_shared<QStringList>(SideBarList()->GetItemNamesForSection(kDocumentationSets)));
  ModalRunner::Run(*dialog);
  if (!dialog->WasContinue()) return;
  switch (dialog->GetChoice()) {
    // The 0 stands for no source: AddDocSet then stops once the new set is selected.
    case 2: AddDocSet(dialog->tf_Name->text(), 0); break;
    case 1: AddFilter(dialog->tf_Name->text()); break;
    case 0: AddSourceFile(dialog->WantsScanLoad(), dialog->WantsCreateMatchingDocSet()); break;
    default: break;
  }
}

void win_Main::AddSourceFile(bool scanAtOnce, bool createMatchingDocSet) {
  // Returns nothing, so a caller can tell the problem and leave in one return statement. The code
  // names the step that failed; "dbn" means there is no database.
  const auto problem = [](const QString& code) {
    ShowText(QStringLiteral("There was a problem adding the source file (code=%1).").arg(code));
  };
  if (!pDB) return problem(QStringLiteral("dbn"));
  const QStringList filters = FileTypeRegistry::Shared().NameFilters(RBVCPFileTypes::All());
  // Qt's file dialogs take several filters as one string parted by two semicolons. An empty answer
  // means nothing was chosen, and leaves without a message.
  QString chosen = FileDialogs::current().ChooseFileToOpen(QString(), filters.join(QStringLiteral(";;")));
  if (chosen.isEmpty()) return;
  // A link stands for its target; a dangling one finds nothing.
  if (QFileInfo(chosen).isSymLink()) {
    chosen = QFileInfo(chosen).canonicalFilePath();
    if (chosen.isEmpty()) return;
  }
  // Made after the link was resolved, so the folder test, the stored path and the set's name all
  // concern the target: a link to a folder is refused like the folder itself.
  const QFileInfo file(chosen);
  if (file.isDir()) return ShowText(QStringLiteral("Cannot add a directory."));

  const QString path = file.absoluteFilePath();
  QString code;
  const qint64 sourceID = ItemAdditions::AddSource(*pDB, file, code);
  if (sourceID == 0) return problem(code);

  // The source is already stored here, so the scan's answer is not needed: when it fails or its
  // changes are declined, the source still gets its row. Scanning before the reload lets the rows
  // show what the scan stored.
  if (scanAtOnce) LoadChangesFromSource(FileLocation(path), sourceID);
  UpdateSourceFilesFromDB();
  SideBarList()->SelectSourceByDBID(sourceID);
  if (createMatchingDocSet) AddDocSet(kova_StringExtensions::RemoveFileExtension_KOVA(file.fileName()), sourceID);
}

void win_Main::AddFilter(const QString& name) {
  const auto problem = [](const QString& code) {
    ShowText(QStringLiteral("There was a problem creating the filter (code=%1).").arg(code));
  };
  if (!pDB) return problem(QStringLiteral("dbn"));
  QString code;
  // An id of 0 means nothing was added, and the code then says why. The section is read again
  // before the selection, as the new row must exist to be selected.
  const qint64 filterID = ItemAdditions::InsertInOwnTransaction(*pDB, [&] { return FilterRows::Insert(*pDB, name); }, code);
  if (filterID == 0) return problem(code);
  UpdateFiltersFromDB();
  SideBarList()->SelectFilterByDBID(filterID);
}

void win_Main::AddDocSet(const QString& name, qint64 sourceID) {
  if (!pDB) return ShowText(QStringLiteral("DB Problem"));
  // An empty result means no usable name could be formed, and nothing has been written yet.
  const QString unique = ItemAdditions::UniqueName(name, SideBarList()->GetItemNamesForSection(kDocumentationSets));
  if (unique.isEmpty()) return ShowText(QStringLiteral("There was a problem creating a Documentation Set with that name."));

  QString code;
  const qint64 docSetID = ItemAdditions::AddDocSet(*pDB, unique, code);
  // A failed begin, insert or commit alike.
  if (docSetID == 0) return ShowText(QStringLiteral("DB Error"));

  UpdateDocSetsFromDB();
  // More than a courtesy: AddDocSetSourceToSelectedDocSet takes no set id and writes to whichever
  // set is selected, so the new one must be selected before the source is added.
  SideBarList()->SelectDocSetByDBID(docSetID);
  // Paints at once instead of waiting for the event loop, which the write below may hold up.
  cc_Content()->repaint();
  if (sourceID <= 0) return;
  // Writing the source's selection shows on the shown set panel's bar.
  auto* panel = qobject_cast<DocSetPanel*>(cc_Content()->DetailsDummyContainer1()->GetContents());
  // Stays null when the details area shows no documentation set panel; the source is then added
  // without a bar.
  ProgressBar* bar = panel ? panel->SourcesProgressBar() : nullptr;
  if (bar) kova_Progress::SetBar(bar);
  // The bar belongs to the panel, so kova_Progress must let go of it on every way out, an
  // exception included. The destructor sees to that, and does nothing where no bar was set.
  struct ClearBar {
    ProgressBar* bar;
    ~ClearBar() {
      if (bar) kova_Progress::SetBar(nullptr);
    }
  } clearBar{bar};
  AddDocSetSourceToSelectedDocSet(sourceID, true, true);
}

void win_Main::AddDocSetSourceToSelectedDocSet(qint64 sourceID, bool includeContents, bool rebuild) {
  auto item = std::dynamic_pointer_cast<zobDocSetItem>(SideBarList()->GetSelectedItem());
  if (!item) return DesktopActions::current().Beep();
  const auto problem = [](const QString& code) {
    ShowText(QStringLiteral("There was a problem adding the source to the documentation set (code=%1).").arg(code));
  };
  if (!pDB) return problem(QStringLiteral("dbn"));
  const qint64 docSetID = item->GetID();
  // Asked before anything is written: an empty answer means no objection, any other is the code
  // shown to the user.
  if (const QString refused = ItemAdditions::CheckNewDocSetSource(*pDB, docSetID, sourceID); !refused.isEmpty())
    return problem(refused);

  QString code;
  bool added = false;
  // Captures locals by reference though it may run on a worker's thread. That holds because
  // RunOnConnectionWorker returns only once the work is done, and the results are read after it.
  const auto write = [&] { added = ItemAdditions::AddDocSetSource(*pDB, docSetID, sourceID, includeContents, code); };
  try {
    // Without contents there is little to write, so it runs on this thread with no processing
    // window.
    if (!includeContents) {
      write();
    } else {
      // A whole large source takes a while to write: behind the processing
      // window, and on the bar as the load it replaces was.
      kova_Progress::ShowBar(0, 0);
      struct HideBar {
        ~HideBar() { kova_Progress::HideBar(); }
      } hideBar;
      RunOnConnectionWorker(write);
    }
  } catch (const RuntimeException&) {
    return problem(QStringLiteral("exc"));
  }
  // No return here: after a refused write the panel is still set up again when asked, and shows
  // what the database holds.
  if (!added) problem(code);
  if (rebuild) SetupDetailsContainer(kDocumentationSets, item);
}

void win_Main::AddOtherReferencedToSelectedDocSet(qint64 otherDocSetID, bool rebuild) {
  auto item = std::dynamic_pointer_cast<zobDocSetItem>(SideBarList()->GetSelectedItem());
  if (!item) return DesktopActions::current().Beep();
  const auto problem = [](const QString& code) {
    ShowText(QStringLiteral("There was a problem adding the other referenced documentation set (code=%1).").arg(code));
  };
  if (!pDB) return problem(QStringLiteral("dbn"));
  const qint64 primaryID = item->GetID();
  const std::optional<QString> path = DocSetRows::DefaultReferencingPath(*pDB, otherDocSetID);
  if (!path) return problem(QStringLiteral("mep1"));
  const std::optional<bool> present = ReferencedDocSetRows::IsReferenced(*pDB, primaryID, otherDocSetID);
  // Two cases share the code: no value means the lookup itself failed, and true means the set is
  // already referenced. Only a definite false goes on to the insert.
  if (!present || *present) return problem(QStringLiteral("mep2"));

  Transaction edit(*pDB);
  const bool added = edit.Run([&] {
    // The label marks this step, so that StepCode can tell from the transaction where it failed.
    return edit.Step(QStringLiteral("ir"), ReferencedDocSetRows::Insert(*pDB, primaryID, otherDocSetID, *path));
  });
  if (!added) problem(ItemAdditions::StepCode(edit));
  if (rebuild) SetupDetailsContainer(kDocumentationSets, item);
}
