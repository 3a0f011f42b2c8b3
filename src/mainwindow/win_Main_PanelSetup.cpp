// The three details panels the details host builds for a selected source,
// filter or documentation set.

#include "mainwindow/win_Main.h"

#include "database/DocSetRows.h"
#include "database/DocSetSourceRows.h"
#include "database/FilterRows.h"
#include "database/ReferencedDocSetRows.h"
#include "database/SourceRows.h"
#include "database/zobDatabase.h"
#include "mainwindow/DetailsDummyContainer.h"
#include "mainwindow/DocSetPanel.h"
#include "mainwindow/FilterPanel.h"
#include "mainwindow/MissingSourcePanel.h"
#include "mainwindow/MovedSourcePanel.h"
#include "mainwindow/PanelFactory.h"
#include "mainwindow/SourcePanel.h"
#include "platform/Guard.h"
#include "platform/MessageBoxes.h"
#include "platform/PathIdentity.h"
#include "platform/RuntimeException.h"
#include "platform/SavedLocation.h"
#include "selection/zobDocSetOptions.h"
#include "selection/zobElementSet.h"
#include "selection/zobFilter.h"
#include "workflows/EngineStartup.h"

#include <QFileInfo>
#include <QLabel>
#include <QPointer>

namespace {

// Builds the details panel for a selected ID: reads the stored row, makes a panel through the
// PanelFactory, gives it to the host and then fills it. A source gets one of three panels,
// depending on whether its saved location resolves to the stored path, to another path or to
// nothing. Source contents come from a set kept for reuse or from a background load that fills the
// panel later. Without a database, host or factory a set-up ends without a message.
const QString kDateTimeFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss");

void ShowDocSetLoadProblem(const QString& code) {
  MessageBoxes::current().ShowMessage(QStringLiteral("There was a problem loading the documentation set (%1)").arg(code));
}

}  // namespace

// Also called after a source's file or contents were changed, which is why it reads the row itself
// instead of taking values from the caller.
void win_Main::SetupDetailsSourceContainer(DetailsDummyContainer* host, qint64 sourceID) {
  if (!pDB || !host) return;
  const std::optional<SourceRows::Row> row = SourceRows::Read(*pDB, sourceID);
  if (!row) return;
  PanelFactory* factory = PanelFactory::Installed();
  if (!factory) return;

  // The saved location is resolved anew on each set-up; an empty result is treated below as a file
  // that cannot be found.
  const QString currentPath =
      SavedLocation::FromBase64(row->saveInfo).Resolve(EngineStartup::SavedLocationBaseFolder());
  const QString storedPath = row->path;
  // Two empty paths count as the same; a single empty one does not. Stored /a/p and current /a/p
  // give the source panel, stored /a/p and current /b/p the moved panel, stored /a/p and an empty
  // current path the missing panel. An empty stored path with a current one also gives the moved
  // panel, with no old path to show.
  const bool samePath = (currentPath.isEmpty() && storedPath.isEmpty()) ||
                        (!currentPath.isEmpty() && !storedPath.isEmpty() && PathIdentity::SamePath(currentPath, storedPath));

  if (samePath) {
    // The factory's ownership is released here and the host is given the panel. The QPointer
    // travels on into StartContentsLoad, so a load that finishes late can tell that the panel is
    // gone.
    QPointer<SourcePanel> panel = factory->NewSourcePanel().release();
    host->ReplaceContents(panel, true, true);
    panel->SetLoadingVisible(true);
    panel->SetPath(storedPath);
    // With both paths empty there is no file to ask, so its date and size are left unset.
    if (!currentPath.isEmpty()) {
      const QFileInfo file(currentPath);
      panel->SetSourceModified(file.lastModified().toString(kDateTimeFormat));
      panel->SetSourceSize(QString::number(file.size()));
    }
    // These three come from the stored row and describe the last import, while the values above
    // describe the file as it is on disk now.
    panel->SetLastImportImported(row->lastUpdated);
    panel->SetLastImportModified(row->modification);
    panel->SetLastImportSize(row->sizeText);
    // Moving from the member empties it, so kept contents serve a single set-up and the next one
    // loads again unless new ones are put there.
    if (std::shared_ptr<zobElementSet> contents = std::move(unchangedContents)) {
      panel->ShowContents(contents);
      panel->SetLoadingVisible(false);
    } else {
      // Remembered contents are dropped before the load starts; ContentsLoaded remembers the new
      // ones only when it has shown them.
      loadedContents.Forget();
      StartContentsLoad(panel, sourceID);
    }
  } else if (!currentPath.isEmpty()) {
    MovedSourcePanel* panel = factory->NewMovedSourcePanel().release();
    host->ReplaceContents(panel, true, true);
    panel->SetOldPath(storedPath);
    panel->SetNewPath(currentPath);
    // The panel passes itself as the sender because the handler may replace it while its own
    // button click is still being handled. Guard::Run wraps the call since an exception should not
    // travel through Qt's signal delivery.
    connect(panel, &MovedSourcePanel::RemoveButtonPressed, this,
            [this, panel] { Guard::Run([this, panel] { RemoveSelectedSourceFile(panel); }); });
    connect(panel, &MovedSourcePanel::ChooseDifferentFileButtonPressed, this,
            [this, panel] { Guard::Run([this, panel] { ChooseNewFileForSelectedSourceFile(panel); }); });
    connect(panel, &MovedSourcePanel::UseAtNewLocationButtonPressed, this,
            [this, panel] { Guard::Run([this, panel] { UseNewLocationForSelectedSourceFile(panel); }); });
  } else {
    // Only a source with a stored path that no longer resolves gets here, so everything shown
    // comes from the row.
    MissingSourcePanel* panel = factory->NewMissingSourcePanel().release();
    host->ReplaceContents(panel, true, true);
    panel->SetName(row->name);
    panel->SetPath(storedPath);
    panel->SetModified(row->modification);
    panel->SetSize(row->sizeText);
    connect(panel, &MissingSourcePanel::RemoveButtonPressed, this,
            [this, panel] { Guard::Run([this, panel] { RemoveSelectedSourceFile(panel); }); });
    connect(panel, &MissingSourcePanel::LocateButtonPressed, this,
            [this, panel] { Guard::Run([this, panel] { ChooseNewFileForSelectedSourceFile(panel); }); });
  }
}

void win_Main::SetupDetailsFilterContainer(DetailsDummyContainer* host, qint64 filterID) {
  if (!pDB || !host) return;
  RowSetRef row = FilterRows::Read(*pDB, filterID);
  if (!row) return;
  PanelFactory* factory = PanelFactory::Installed();
  if (!factory) return;
  try {
    // The filter object is built before the panel is made: if the row cannot be turned into a
    // filter, the exception leaves the host without a half-made panel.
    auto filter = std::make_shared<zobFilter>(pDB.get(), row.get());
    FilterPanel* panel = factory->NewFilterPanel().release();
    host->ReplaceContents(panel, false, false);
    panel->SetupFromFilterObject(filter);
  } catch (const RuntimeException&) {
    MessageBoxes::current().ShowMessage(QStringLiteral("There was an error loading the filter information."));
  }
}

void win_Main::SetupDetailsDocSetContainer(DetailsDummyContainer* host, qint64 docSetID) {
  if (!pDB || !host) return;
  // A set that is no longer stored is reported here, before a panel or its options are created.
  if (!DocSetRows::IsStored(*pDB, docSetID)) {
    ShowDocSetLoadProblem(QStringLiteral("rse"));
    return;
  }
  PanelFactory* factory = PanelFactory::Installed();
  if (!factory) return;
  try {
    auto options = std::make_shared<zobDocSetOptions>(pDB.get(), docSetID);
    QPointer<DocSetPanel> panel = factory->NewDocSetPanel().release();
    host->ReplaceContents(panel, true, true);
    panel->Setup(docSetID, options);

    const auto sources = DocSetSourceRows::ListForDocSet(*pDB, docSetID);
    // No value means the read failed, while an empty list is a set without sources. A failure here
    // is reported but does not stop the look-up of the other sets below.
    if (!sources) {
      ShowDocSetLoadProblem(QStringLiteral("dbe-s"));
    } else {
      for (const DocSetSourceRows::Entry& source : *sources) {
        // The QPointer turns null if the panel is destroyed while rows are being added, and the
        // loop then stops.
        if (!panel) break;
        panel->AddSource(source.sourceID, source.name, source.displayName, source.folderName,
                         source.hasUnacknowledgedChanges);
      }
    }

    const auto others = ReferencedDocSetRows::ListForDocSet(*pDB, docSetID);
    if (!others) {
      ShowDocSetLoadProblem(QStringLiteral("dbe-ords"));
      return;
    }
    for (const ReferencedDocSetRows::Entry& other : *others) {
      if (!panel) break;
      panel->AddOtherReferenced(other.otherDocSetID, other.name, other.path);
    }
  } catch (const RuntimeException&) {
    ShowDocSetLoadProblem(QStringLiteral("tc"));
  }
}
