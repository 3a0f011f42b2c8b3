#pragma once

#include "database/zobDatabase.h"
#include "platform/PopupMenu.h"
#include "platform/ProgressBar.h"
#include "selection/zobElementSet.h"

#include <QString>
#include <QStringList>
#include <QVariant>

// Helpers shared by the element-set and filter tests.
namespace SelectionTestSupport {

// A progress bar that records each call as a line ("value 0", "maximum 4",
// "visible", "hidden", "redraw"), registered with kova_Progress while the
// object lives.
class RecordingBar : public ProgressBar {
 public:
  RecordingBar();
  ~RecordingBar() override;
  RecordingBar(const RecordingBar&) = delete;
  RecordingBar& operator=(const RecordingBar&) = delete;

  void SetValue(qint64 value) override { calls.append("value " + QString::number(value)); }
  void SetMaximum(qint64 maximum) override { calls.append("maximum " + QString::number(maximum)); }
  void SetVisible(bool visible) override { calls.append(visible ? "visible" : "hidden"); }
  void RedrawNow() override { calls.append("redraw"); }

  QStringList calls;
};

// A popup with a name and a selected row; rows are only counted.
class StubPopup : public PopupMenu {
 public:
  StubPopup(const QString& name, int selected) : pName(name), pSelected(selected) {}
  QString Name() const override { return pName; }
  int SelectedIndex() const override { return pSelected; }
  void SetSelectedIndex(int index) override { pSelected = index; }
  QVariant SelectedRowTag() const override { return QVariant(); }
  void AddRow(const QString&, const QVariant&) override {}
  void AddSeparator() override {}
  int RowCount() const override { return 0; }
  void RemoveAllRows() override {}
  QString RowText(int) const override { return QString(); }
  QVariant RowTag(int) const override { return QVariant(); }
  void SetRowTag(int, const QVariant&) override {}
  bool IsComboBox() const override { return false; }
  QString Text() const override { return QString(); }
  void SetText(const QString&) override {}

 private:
  QString pName;
  int pSelected;
};

// Runs statements; raises RuntimeException with the database's message when
// one fails.
void execute(SQLiteDatabase& db, const QStringList& statements);

// Source 1 of hand-written rows, and documentation set 9 taking part of it:
//
//   elements (id: kind name [members])
//     1 class beta [11 method Run, 12 property Size]
//     2 class Alpha [21 constant kMax with an instance, 22 method Go]
//     3 class Util.Zeta [31 method Spin]
//     4 module Tools [41 method Help, 42 enum Colors]
//     5 folder Res     6 menu MainMenuBar     7 class Empty
//   source 2: 8 class Other [81 method Elsewhere]
//   set 9 takes Alpha with kMax, Tools with both members, Empty and Res, and
//   has a member row for Run of beta without beta's element row; set 10
//   takes beta whole.
void seedContents(SQLiteDatabase& db);

// Stores a project of tests/fixtures as a first scan does; the source id.
qint64 storeFixtureProject(zobDatabase& db, const QString& projectName);
// Stores the project whose manifest is at that path; the source id.
qint64 storeProject(zobDatabase& db, const QString& manifestPath);

// One line per element ("Class Alpha: Go(), kMax"; a trailing " *" marks an
// element taken only for its members), in GetAllElements order.
QStringList describe(const zobElementSet& set);

// A documentation set row; its id.
qint64 addDocSet(SQLiteDatabase& db, const QString& name);

// Writes the whole source as the set's selection, in one transaction: a row
// at a time, each committed on its own, takes minutes for a large project.
void selectWholeSource(zobDatabase& db, qint64 sourceID, qint64 docSetID);

}  // namespace SelectionTestSupport
