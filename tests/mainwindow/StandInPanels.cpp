/*
 * Panel calls that open, fill or save append a line to one shared list in the order they happen,
 * and put none of their values on screen. Each constructor also gives its panel a hidden list
 * control that writes a line when it opens. DocSet and Filter remember their set-up, so their
 * later lines and answers depend on it.
 */
#include "mainwindow/StandInPanels.h"

#include "selection/zobFilter.h"
#include "toolkit/ListBox.h"

#include <QLabel>

namespace StandIns {

namespace {

class JournalingList : public ListBox {
 public:
  JournalingList(QWidget* parent, QString kind) : ListBox(parent), kind(std::move(kind)) {}

 protected:
  // The line follows the base's own opening; kind "Source" gives "Source.control.Open()".
  void Event_Open() override {
    ListBox::Event_Open();
    Journal() << kind + ".control.Open()";
  }

 private:
  QString kind;
};

void Note(const QString& line) { Journal() << line; }

}  // namespace

// One list for the whole process, made at the first call. Lines outlive a test until something
// clears them, as MainWindowFixture's constructor does.
QStringList& Journal() {
  static QStringList lines;
  return lines;
}

// The list and the label are children of the parent, which deletes them; callers free nothing.
QWidget* NewJournalingControl(QWidget* parent, const QString& kind) {
  auto* list = new JournalingList(parent, kind);
  list->setVisible(false);
  // What a screenshot shows of the stand-in.
  auto* label = new QLabel(kind + QStringLiteral(" panel (stand-in)"), parent);
  label->setGeometry(20, 20, 400, 24);
  return list;
}

Source::Source() { NewJournalingControl(this, "Source"); }
void Source::Open() { Note("Source.Open()"); }
void Source::ShowContents(const std::shared_ptr<zobElementSet>& contents) {
  Note(QString("Source.ShowContents(%1)").arg(contents ? "set" : "none"));
}
// Accepts whatever path it gets, so a caller never sees a refusal here.
bool Source::SetPath(const QString& path) {
  Note("Source.SetPath(" + path + ")");
  return true;
}
void Source::SetLoadingVisible(bool visible) { Note(QString("Source.SetLoadingVisible(%1)").arg(visible)); }
void Source::SetSourceModified(const QString& text) { Note("Source.SetSourceModified(" + text + ")"); }
void Source::SetSourceSize(const QString& text) { Note("Source.SetSourceSize(" + text + ")"); }
void Source::SetLastImportModified(const QString& text) { Note("Source.SetLastImportModified(" + text + ")"); }
void Source::SetLastImportSize(const QString& text) { Note("Source.SetLastImportSize(" + text + ")"); }
void Source::SetLastImportImported(const QString& text) { Note("Source.SetLastImportImported(" + text + ")"); }

MissingSource::MissingSource() { NewJournalingControl(this, "MissingSource"); }
void MissingSource::Open() { Note("MissingSource.Open()"); }
void MissingSource::SetName(const QString& text) { Note("MissingSource.SetName(" + text + ")"); }
void MissingSource::SetPath(const QString& path) { Note("MissingSource.SetPath(" + path + ")"); }
void MissingSource::SetModified(const QString& text) { Note("MissingSource.SetModified(" + text + ")"); }
void MissingSource::SetSize(const QString& text) { Note("MissingSource.SetSize(" + text + ")"); }

MovedSource::MovedSource() { NewJournalingControl(this, "MovedSource"); }
void MovedSource::Open() { Note("MovedSource.Open()"); }
void MovedSource::SetOldPath(const QString& path) { Note("MovedSource.SetOldPath(" + path + ")"); }
void MovedSource::SetNewPath(const QString& path) { Note("MovedSource.SetNewPath(" + path + ")"); }

DocSet::DocSet() { NewJournalingControl(this, "DocSet"); }
void DocSet::Open() { Note("DocSet.Open()"); }
// Keeps the id for the later save and template lines, which show 0 before any set-up. Setup(3,
// null) notes "DocSet.Setup(3,none)".
void DocSet::Setup(qint64 docSetID, const std::shared_ptr<zobDocSetOptions>& options) {
  id = docSetID;
  Note(QString("DocSet.Setup(%1,%2)").arg(docSetID).arg(options ? "options" : "none"));
}
void DocSet::AddSource(qint64 sourceID, const QString& name, const QString& displayName, const QString& folderName,
                       bool hasUnacknowledgedChanges) {
  Note(QString("DocSet.AddSource(%1,%2,%3,%4,%5)")
           .arg(sourceID)
           .arg(name, displayName, folderName)
           .arg(hasUnacknowledgedChanges));
}
// Both texts are filled in by one arg call, so a name holding "%3" stays as it is instead of
// taking in the path.
void DocSet::AddOtherReferenced(qint64 otherDocSetID, const QString& name, const QString& path) {
  Note(QString("DocSet.AddOtherReferenced(%1,%2,%3)").arg(otherDocSetID).arg(name, path));
}
void DocSet::SaveBasicInfo() { Note(QString("DocSet.SaveBasicInfo(%1)").arg(id)); }
void DocSet::TemplatesChanged() { Note(QString("DocSet.TemplatesChanged(%1)").arg(id)); }

Filter::Filter() {
  NewJournalingControl(this, "Filter");
  resize(700, kHeight);
}
void Filter::Open() { Note("Filter.Open()"); }
// A null filter clears the original but leaves id and name: after a filter with id 7, the line
// still says 7.
void Filter::SetupFromFilterObject(const std::shared_ptr<zobFilter>& filter) {
  original = filter;
  if (filter) {
    id = filter->GetDBID();
    name = filter->GetName();
  }
  Note(QString("Filter.SetupFromFilterObject(%1)").arg(id));
}
std::shared_ptr<zobFilter> Filter::BuildFilterObject() const { return original; }
// Compares identity, not content: an equal copy does not match, and null never does. What
// BuildFilterObject returns after a set-up with a filter does match, so the panel counts as
// unedited.
bool Filter::OriginalFilterMatchesFilter(const std::shared_ptr<zobFilter>& filter) const {
  return original && filter == original;
}
void Filter::SaveToDB() { Note(QString("Filter.SaveToDB(%1)").arg(id)); }

}  // namespace StandIns
