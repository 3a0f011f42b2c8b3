/*
 * Writes a line to the shared StandIns journal when one of the overridden panel calls is made,
 * then passes the same arguments on to the real panel. Noting first matters: calls made from
 * inside the base class appear after the call that caused them. The factory hands out these panels
 * in place of the plain ones, so their lines interleave in a single journal.
 */
#include "mainwindow/JournalingPanels.h"

#include "mainwindow/StandInPanels.h"
#include "selection/zobFilter.h"

namespace JournalingPanels {

namespace {

void Note(const QString& line) { StandIns::Journal() << line; }

}  // namespace

void Source::Open() {
  Note("Source.Open()");
  DetailsSourceContainer::Open();
}
bool Source::SetPath(const QString& path) {
  Note("Source.SetPath(" + path + ")");
  return DetailsSourceContainer::SetPath(path);
}
void Source::SetLoadingVisible(bool visible) {
  // The flag is formatted as a number, so showing is noted as SetLoadingVisible(1) and hiding as
  // SetLoadingVisible(0).
  Note(QString("Source.SetLoadingVisible(%1)").arg(visible));
  DetailsSourceContainer::SetLoadingVisible(visible);
}

void MissingSource::Open() {
  Note("MissingSource.Open()");
  DetailsResolveMissingSourceContainer::Open();
}

void MovedSource::Open() {
  Note("MovedSource.Open()");
  DetailsResolveMovedSourceContainer::Open();
}

void DocSet::Open() {
  Note("DocSet.Open()");
  DetailsDocSetContainer::Open();
}
void DocSet::Setup(qint64 docSetID, const std::shared_ptr<zobDocSetOptions>& options) {
  // Only the presence of options is noted, so a null pointer reads as Setup(7,none) for set 7.
  Note(QString("DocSet.Setup(%1,%2)").arg(docSetID).arg(options ? "options" : "none"));
  DetailsDocSetContainer::Setup(docSetID, options);
}
void DocSet::SaveBasicInfo() {
  Note(QString("DocSet.SaveBasicInfo(%1)").arg(DocSetID()));
  DetailsDocSetContainer::SaveBasicInfo();
}
void DocSet::TemplatesChanged() {
  Note(QString("DocSet.TemplatesChanged(%1)").arg(DocSetID()));
  DetailsDocSetContainer::TemplatesChanged();
}

void Filter::Open() {
  Note("Filter.Open()");
  DetailsFilterContainer::Open();
}
void Filter::SetupFromFilterObject(const std::shared_ptr<zobFilter>& filter) {
  // A null filter is noted as 0 and still passed on to the base class.
  Note(QString("Filter.SetupFromFilterObject(%1)").arg(filter ? filter->GetDBID() : 0));
  DetailsFilterContainer::SetupFromFilterObject(filter);
}
void Filter::SaveToDB() {
  Note(QString("Filter.SaveToDB(%1)").arg(DBID()));
  DetailsFilterContainer::SaveToDB();
}

// Each call makes a new panel, which the caller owns.
std::unique_ptr<SourcePanel> Factory::NewSourcePanel() { return std::make_unique<Source>(); }
std::unique_ptr<MissingSourcePanel> Factory::NewMissingSourcePanel() { return std::make_unique<MissingSource>(); }
std::unique_ptr<MovedSourcePanel> Factory::NewMovedSourcePanel() { return std::make_unique<MovedSource>(); }
std::unique_ptr<DocSetPanel> Factory::NewDocSetPanel() { return std::make_unique<DocSet>(); }
std::unique_ptr<FilterPanel> Factory::NewFilterPanel() { return std::make_unique<Filter>(); }

}  // namespace JournalingPanels
