// The three details panels the details host builds for a selected source,
// filter or documentation set.

#include "mainwindow/win_Main.h"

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
#include "platform/sqlite/RowSet.h"
#include "selection/zobDocSetOptions.h"
#include "selection/zobElementSet.h"
#include "selection/zobFilter.h"

#include <QFileInfo>
#include <QLabel>
#include <QPointer>

namespace {

const QString kDateTimeFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss");

// The one row of the query, or nullptr when there is not exactly one.
RowSetRef SingleRow(SQLiteDatabase& db, const QString& sql) {
  RowSetRef rows = db.SQLSelect(sql);
  if (!rows || rows->RowCount() != 1) return nullptr;
  return rows;
}

void ShowDocSetLoadProblem(const QString& code) {
  MessageBoxes::current().ShowMessage(QStringLiteral("There was a problem loading the documentation set (%1)").arg(code));
}

}  // namespace

void win_Main::SetupDetailsSourceContainer(DetailsDummyContainer* host, qint64 sourceID) {
  if (!pDB || !host) return;
  RowSetRef row = SingleRow(*pDB, QStringLiteral("SELECT name,saveinfo,path,modification,size,lastUpdated FROM "
                                                 "sources WHERE id=") +
                                      QString::number(sourceID));
  if (!row) return;
  PanelFactory* factory = PanelFactory::Installed();
  if (!factory) return;

  const QString currentPath =
      SavedLocation::FromBase64(row->TextColumn(QStringLiteral("saveinfo"))).Resolve(SavedLocationBaseFolder());
  const QString storedPath = row->TextColumn(QStringLiteral("path"));
  const bool samePath = (currentPath.isEmpty() && storedPath.isEmpty()) ||
                        (!currentPath.isEmpty() && !storedPath.isEmpty() && PathIdentity::SamePath(currentPath, storedPath));

  if (samePath) {
    QPointer<SourcePanel> panel = factory->NewSourcePanel().release();
    host->ReplaceContents(panel, true, true);
    panel->SetLoadingVisible(true);
    panel->SetPath(storedPath);
    if (!currentPath.isEmpty()) {
      const QFileInfo file(currentPath);
      panel->SetSourceModified(file.lastModified().toString(kDateTimeFormat));
      panel->SetSourceSize(QString::number(file.size()));
    }
    panel->SetLastImportImported(row->TextColumn(QStringLiteral("lastUpdated")));
    panel->SetLastImportModified(row->TextColumn(QStringLiteral("modification")));
    panel->SetLastImportSize(row->TextColumn(QStringLiteral("size")));
    if (std::shared_ptr<zobElementSet> contents = std::move(unchangedContents)) {
      panel->ShowContents(contents);
      panel->SetLoadingVisible(false);
    } else {
      loadedContents.Forget();
      StartContentsLoad(panel, sourceID);
    }
  } else if (!currentPath.isEmpty()) {
    MovedSourcePanel* panel = factory->NewMovedSourcePanel().release();
    host->ReplaceContents(panel, true, true);
    panel->SetOldPath(storedPath);
    panel->SetNewPath(currentPath);
    connect(panel, &MovedSourcePanel::RemoveButtonPressed, this,
            [this, panel] { Guard::Run([this, panel] { RemoveSelectedSourceFile(panel); }); });
    connect(panel, &MovedSourcePanel::ChooseDifferentFileButtonPressed, this,
            [this, panel] { Guard::Run([this, panel] { ChooseNewFileForSelectedSourceFile(panel); }); });
    connect(panel, &MovedSourcePanel::UseAtNewLocationButtonPressed, this,
            [this, panel] { Guard::Run([this, panel] { UseNewLocationForSelectedSourceFile(panel); }); });
  } else {
    MissingSourcePanel* panel = factory->NewMissingSourcePanel().release();
    host->ReplaceContents(panel, true, true);
    panel->SetName(row->TextColumn(QStringLiteral("name")));
    panel->SetPath(storedPath);
    panel->SetModified(row->TextColumn(QStringLiteral("modification")));
    panel->SetSize(row->TextColumn(QStringLiteral("size")));
    connect(panel, &MissingSourcePanel::RemoveButtonPressed, this,
            [this, panel] { Guard::Run([this, panel] { RemoveSelectedSourceFile(panel); }); });
    connect(panel, &MissingSourcePanel::LocateButtonPressed, this,
            [this, panel] { Guard::Run([this, panel] { ChooseNewFileForSelectedSourceFile(panel); }); });
  }
}

void win_Main::SetupDetailsFilterContainer(DetailsDummyContainer* host, qint64 filterID) {
  if (!pDB || !host) return;
  RowSetRef row = SingleRow(*pDB, QStringLiteral("SELECT * FROM filters WHERE id=") + QString::number(filterID));
  if (!row) return;
  PanelFactory* factory = PanelFactory::Installed();
  if (!factory) return;
  try {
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
  RowSetRef row = SingleRow(*pDB, QStringLiteral("SELECT * FROM docSets WHERE id=") + QString::number(docSetID));
  if (!row) {
    ShowDocSetLoadProblem(QStringLiteral("rse"));
    return;
  }
  PanelFactory* factory = PanelFactory::Installed();
  if (!factory) return;
  try {
    const qint64 setID = row->Int64Column(QStringLiteral("id"));
    auto options = std::make_shared<zobDocSetOptions>(pDB.get(), setID);
    QPointer<DocSetPanel> panel = factory->NewDocSetPanel().release();
    host->ReplaceContents(panel, true, true);
    panel->Setup(setID, options);

    RowSetRef sources = pDB->SQLSelect(
        QStringLiteral("SELECT sources.name, sources.id, docSetSources.displayName, docSetSources.folderName, "
                       "docSetSources.hasUnacknowledgedChanges FROM docSetSources LEFT JOIN sources ON "
                       "docSetSources.sourceID=sources.id WHERE docSetSources.docSetID=") +
        QString::number(docSetID) + QStringLiteral(" ORDER BY docSetSources.sortOrder,docSetSources.id"));
    if (pDB->Error() || !sources) {
      ShowDocSetLoadProblem(QStringLiteral("dbe-s"));
    } else {
      for (sources->MoveFirst(); !sources->AtEnd() && panel; sources->MoveNext()) {
        panel->AddSource(sources->Int64Column(QStringLiteral("id")), sources->TextColumn(QStringLiteral("name")),
                         sources->TextColumn(QStringLiteral("displayName")),
                         sources->TextColumn(QStringLiteral("folderName")),
                         sources->BooleanColumn(QStringLiteral("hasUnacknowledgedChanges")));
      }
    }

    RowSetRef others = pDB->SQLSelect(
        QStringLiteral("SELECT docSets.name, docSets.id, docSetOtherReferencedDocSets.path FROM "
                       "docSetOtherReferencedDocSets LEFT JOIN docSets ON "
                       "docSetOtherReferencedDocSets.otherDocSetID=docSets.id WHERE "
                       "docSetOtherReferencedDocSets.primaryDocSetID=") +
        QString::number(docSetID));
    if (pDB->Error() || !others) {
      ShowDocSetLoadProblem(QStringLiteral("dbe-ords"));
      return;
    }
    for (others->MoveFirst(); !others->AtEnd() && panel; others->MoveNext()) {
      panel->AddOtherReferenced(others->Int64Column(QStringLiteral("id")), others->TextColumn(QStringLiteral("name")),
                                others->TextColumn(QStringLiteral("path")));
    }
  } catch (const RuntimeException&) {
    ShowDocSetLoadProblem(QStringLiteral("tc"));
  }
}
