/*
 * Fills a new document database with two stored projects and two documentation sets, ready for a
 * build. The constructor's order matters: storing the projects and adding the sets yields the IDs
 * that the selections, source rows, reference and options are then keyed by. Writes made here that
 * answer false are turned into an exception, so a test doesn't go on with a half-filled database.
 */
#include "support/DocBuildFixture.h"

#include "elements/rbClass.h"
#include "platform/RuntimeException.h"
#include "selection/SelectionStores.h"
#include "selection/SelectionTestSupport.h"
#include "selection/zobDocSetOptions.h"
#include "selection/zobElementSet.h"

namespace {

// Throws because a constructor has no result to report through; a QtTest check would only return
// from the function it stands in.
void require(bool ok, const char* what) {
  if (!ok) throw RuntimeException(QString::fromLatin1("docbuild fixture: ") + QString::fromLatin1(what));
}

}  // namespace

DocBuildFixture::DocBuildFixture(const QString& templateSet, const QString& style, bool custom)
    : pTemplateSet(templateSet), pStyle(style), pCustom(custom) {
  zobDatabase& store = database.db();
  shapesID = SelectionTestSupport::storeProject(store, ProjectsFolder() + "/Shapes/Shapes.xojo_project");
  drawingID = SelectionTestSupport::storeProject(store, ProjectsFolder() + "/Drawing/Drawing.xojo_project");
  manualID = AddDocSet("Manual");
  extraID = AddDocSet("Extra");

  const auto shapes = zobElementSet::Load(db(), shapesID, 0, zobElementSet::AllOfSource, false);
  require(StoreDocSetSelection(db(), shapesID, manualID, *shapes), "Manual's Shapes selection");
  const auto drawing = zobElementSet::Load(db(), drawingID, 0, zobElementSet::AllOfSource, false);
  for (const QString& name : {QStringLiteral("Palette"), QStringLiteral("Brush")})
    drawing->RemoveClassWithDBID(drawing->GetClass(name)->GetDBID());
  require(StoreDocSetSelection(db(), drawingID, manualID, *drawing), "Manual's Drawing selection");
  // What Manual leaves out of Drawing is what Extra takes.
  const auto rest = zobElementSet::Load(db(), drawingID, manualID, zobElementSet::NotInDocSet, false);
  // Depends on Manual's Drawing selection being stored already: the load above asks for what that
  // set lacks, here Palette and Brush.
  require(StoreDocSetSelection(db(), drawingID, extraID, *rest), "Extra's selection");

  AddSource(manualID, shapesID, QString(), QString());
  AddSource(manualID, drawingID, QString(), QString());
  AddSource(extraID, drawingID, QString(), QString());
  require(db()->ExecuteWith(
              "INSERT INTO docSetOtherReferencedDocSets (primaryDocSetID, otherDocSetID, path) VALUES (?, ?, ?)",
              {manualID, extraID, kExtraPath}),
          "the reference row");
  SetOptions(manualID, {});
  SetOptions(extraID, {{zobDocSetOptions::kUseTopLevelFolder, "1"}, {zobDocSetOptions::kTopLevelFolderName, "Extra"}});
}

// The macro must expand to a string literal, as it is joined to the suffix at compile time.
QString DocBuildFixture::ProjectsFolder() { return QStringLiteral(ZOBRIN_FIXTURES_DIR "/docbuild"); }

qint64 DocBuildFixture::AddDocSet(const QString& name) {
  require(db()->ExecuteWith("INSERT INTO docSets (name) VALUES (?)", {name}), "a docSets row");
  // Read straight after the insert, since another insert on this connection would replace the
  // value.
  return db()->LastRowID();
}

void DocBuildFixture::AddSource(qint64 docSetID, qint64 sourceID, const QString& folderName,
                                const QString& displayName) {
  // The subquery counts the set's rows before this one goes in, so sources sort in the order they
  // are added: for Manual, Shapes gets 0 and Drawing 1. That is why docSetID is bound twice.
  require(db()->ExecuteWith("INSERT INTO docSetSources (docSetID, sourceID, folderName, displayName, sortOrder) "
                            "VALUES (?, ?, ?, ?, (SELECT COUNT(*) FROM docSetSources WHERE docSetID=?))",
                            {docSetID, sourceID, folderName, displayName, docSetID}),
          "a docSetSources row");
}

void DocBuildFixture::SetOptions(qint64 docSetID, const Options& extra) {
  zobDocSetOptions options;
  options.AddOption(zobDocSetOptions::kTemplateSet, pTemplateSet);
  options.AddOption(zobDocSetOptions::kStyle, pStyle);
  options.AddOption(zobDocSetOptions::kTemplateIsCustom, pCustom ? "1" : "0");
  for (const auto& [name, value] : extra) options.AddOption(name, value);
  require(StoreDocSetOptions(db(), docSetID, options, false), "the options");
}
