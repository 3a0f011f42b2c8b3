#pragma once

#include "filterpanel/PanelControls.h"
#include "mainwindow/FilterPanel.h"

#include <QHash>
#include <QRect>
#include <memory>

class FilterPopupMenu;
class QPushButton;
class QTabWidget;
class zobFilter;

// The details panel of one filter: "Rename" and "Revert All" over a tab
// panel of eight pages, one per element kind, each with a master popup, a
// "Propagate" button and a grid of filter popups, one per member kind and
// scope. Every popup is named "pop_" and the rest of the filter component
// key it edits. The panel keeps its size; it never writes the database:
// the main window stores the edited filter when the panel is removed.
class DetailsFilterContainer : public FilterPanel {
  Q_OBJECT

 public:
  // Builds the whole layout; the popups gain their rows when the panel is
  // opened.
  explicit DetailsFilterContainer(QWidget* parent = nullptr);
  ~DetailsFilterContainer() override;

  // Every control in one flat list in creation order, whatever its page.
  int ControlCount() const { return controls.Count(); }
  // Raises OutOfBoundsException outside 0 to ControlCount() - 1.
  QWidget* ControlAt(int index) const { return controls.At(index); }
  // The control of the name, in any letter case; nullptr for none.
  QWidget* Control(const QString& name) const { return controls.Find(name); }
  // The filter popup of the name, or nullptr: the typed accessor of every
  // popup ("pop_ClassMethPub").
  FilterPopupMenu* Popup(const QString& name) const;

  QPushButton* b_Rename() const;
  QPushButton* b_Revert() const;
  QTabWidget* TabPanel1() const;
  QPushButton* b_PropagateClass() const;
  QPushButton* b_PropagateInterface() const;
  QPushButton* b_PropagateModule() const;
  QPushButton* b_PropagateWindow() const;
  QPushButton* b_PropagateCC() const;
  QPushButton* b_PropagateWP() const;
  QPushButton* b_PropagateWD() const;
  QPushButton* b_PropagateWC() const;

  qint64 DBID() const override { return pDBID; }
  QString Name() const override { return pName; }

  // Shows the filter's value in every popup ("All" for a key it lacks or a
  // value outside 0 to 3) and keeps the filter as the loaded one, set last.
  void SetupFromFilterObject(const std::shared_ptr<zobFilter>& filter) override;
  // A new filter of the panel's id and name with one component per popup.
  std::shared_ptr<zobFilter> BuildFilterObject() const override;
  // Whether the loaded filter holds the same components; false before one
  // was loaded.
  bool OriginalFilterMatchesFilter(const std::shared_ptr<zobFilter>& filter) const override;
  // Hands the panel to the main window that holds it to store the edits;
  // beeps outside a main window.
  void SaveToDB() override;

  // Asks, then shows the loaded filter again; beeps when none was loaded.
  virtual void RevertToOriginal();

  // The buttons' handlers, each given the pressed button.
  virtual void b_Rename_Action(QPushButton* button);
  virtual void b_Revert_Action(QPushButton* button);
  virtual void b_PropagateClass_Action(QPushButton* button);
  virtual void b_PropagateInterface_Action(QPushButton* button);
  virtual void b_PropagateModule_Action(QPushButton* button);
  virtual void b_PropagateWindow_Action(QPushButton* button);
  virtual void b_PropagateCC_Action(QPushButton* button);
  virtual void b_PropagateWP_Action(QPushButton* button);
  virtual void b_PropagateWD_Action(QPushButton* button);
  virtual void b_PropagateWC_Action(QPushButton* button);

 protected:
  // Opens the filter popups on every page, shown or not, after the base's
  // controls.
  void OpenControls() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  using Handler = void (DetailsFilterContainer::*)(QPushButton*);

  void Layout();
  void CreateControls();
  void CreatePage(int pageIndex);
  // Makes the control, names it, registers it and puts it in its place.
  template <typename Control>
  Control* Make(const QString& name, QWidget* parent, const QRect& place);
  QPushButton* MakeButton(const QString& name, const QString& caption, QWidget* parent, const QRect& place,
                          Handler handler);
  QPushButton* Button(const QString& name) const;
  // Puts every control of a page at its place in panel coordinates, which
  // depends on where the tab panel lays its pages.
  void PlacePageControls();
  // Sets every popup whose name begins with the master's name (in any case)
  // to the master's shown text.
  void Propagate(const QString& masterName);

  qint64 pDBID = 0;
  QString pName;
  std::shared_ptr<zobFilter> pOriginalFilter;

  PanelControls controls;
  QTabWidget* tabPanel = nullptr;
  QHash<QWidget*, QRect> pagePlaces;  // page controls at their panel places
};
