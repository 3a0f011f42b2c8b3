/*
 * Builds the details panel's controls and keeps them in place. Make registers each control by
 * name, and the accessors at the end look controls up by those names. Places come from
 * FilterPanelDesign and the set of popups from FilterKeys; a popup or page that the two do not
 * agree on makes construction throw. Page controls are designed in panel coordinates, so
 * pagePlaces keeps those places and eventFilter applies them anew when the tab panel moves its
 * pages.
 */
#include "filterpanel/DetailsFilterContainer.h"

#include "filterpanel/FilterPanelDesign.h"
#include "filterpanel/FilterPopupMenu.h"
#include "platform/Guard.h"
#include "platform/RuntimeException.h"
#include "selection/FilterKeys.h"

#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>

namespace {

// The platform's small control font: a little smaller than the standard one.
QFont SmallFont(const QFont& standard) {
  // Two points smaller, but not below 1: 13 gives 11 and 2.5 gives 1. A font sized in pixels
  // reports a point size of -1 and is returned unchanged.
  QFont small = standard;
  if (standard.pointSizeF() > 0) small.setPointSizeF(qMax(1.0, standard.pointSizeF() - 2));
  return small;
}

void MakeLabel(QLabel& label, const QString& text, bool bold) {
  label.setText(text);
  label.setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  label.setTextInteractionFlags(Qt::NoTextInteraction);
  label.setWordWrap(false);
  QPalette palette = label.palette();
  palette.setColor(QPalette::WindowText, Qt::black);
  label.setPalette(palette);
  if (bold) {
    QFont font = label.font();
    font.setBold(true);
    label.setFont(font);
  }
}

}  // namespace

DetailsFilterContainer::DetailsFilterContainer(QWidget* parent) : FilterPanel(parent) {
  Layout();
  CreateControls();
}

// The page places go first: the pages' events must not reach controls that
// are being destroyed.
DetailsFilterContainer::~DetailsFilterContainer() { pagePlaces.clear(); }

void DetailsFilterContainer::Layout() {
  setFixedSize(FilterPanelDesign::kPanelSize);
  setAutoFillBackground(false);
  setFocusPolicy(Qt::NoFocus);
}

// Places are in panel coordinates, but setGeometry wants them relative to the parent. For a page
// whose corner lies at (10, 40) in the panel, the place (30, 100) becomes (20, 60). The parent
// must already be inside this panel, as mapTo needs an ancestor, and it owns the new control.
template <typename Control>
Control* DetailsFilterContainer::Make(const QString& name, QWidget* parent, const QRect& place) {
  auto* control = new Control(parent);
  control->setObjectName(name);
  controls.Register(control);
  if (parent == this) {
    control->setGeometry(place);
  } else {
    pagePlaces.insert(control, place);
    control->setGeometry(place.translated(-parent->mapTo(this, QPoint())));
  }
  return control;
}

QPushButton* DetailsFilterContainer::MakeButton(const QString& name, const QString& caption, QWidget* parent,
                                                const QRect& place, Handler handler) {
  auto* button = Make<QPushButton>(name, parent, place);
  button->setText(caption);
  button->setAutoDefault(false);
  button->setDefault(false);
  // Calling through the member pointer still dispatches virtually, so a subclass's override of the
  // handler runs. With the panel as context, the connection ends when the panel does.
  connect(button, &QPushButton::clicked, this, [this, button, handler] {
    Guard::Run([this, button, handler] { (this->*handler)(button); });
  });
  return button;
}

void DetailsFilterContainer::CreateControls() {
  MakeButton(QStringLiteral("b_Rename"), QStringLiteral("Rename"), this, FilterPanelDesign::kRenameButton,
             &DetailsFilterContainer::b_Rename_Action);
  MakeButton(QStringLiteral("b_Revert"), QStringLiteral("Revert All"), this, FilterPanelDesign::kRevertButton,
             &DetailsFilterContainer::b_Revert_Action);
  tabPanel = Make<QTabWidget>(QStringLiteral("TabPanel1"), this, FilterPanelDesign::kTabPanel);
  tabPanel->tabBar()->setFont(SmallFont(tabPanel->font()));
  for (int page = 0; page < FilterPanelDesign::Pages().size(); ++page) CreatePage(page);
  tabPanel->setCurrentIndex(0);

  // The tab panel lays out its pages when it is first shown: the page
  // controls move to their places then, and whenever the pages move.
  if (auto* stack = tabPanel->findChild<QStackedWidget*>()) stack->installEventFilter(this);
  for (int page = 0; page < tabPanel->count(); ++page) tabPanel->widget(page)->installEventFilter(this);
}

void DetailsFilterContainer::CreatePage(int pageIndex) {
  // Indexed by page, so the entries must keep the order of FilterPanelDesign::Pages(), with one
  // for each page.
  static constexpr Handler kPropagateHandlers[] = {
      &DetailsFilterContainer::b_PropagateClass_Action, &DetailsFilterContainer::b_PropagateInterface_Action,
      &DetailsFilterContainer::b_PropagateModule_Action, &DetailsFilterContainer::b_PropagateWindow_Action,
      &DetailsFilterContainer::b_PropagateCC_Action,     &DetailsFilterContainer::b_PropagateWP_Action,
      &DetailsFilterContainer::b_PropagateWD_Action,     &DetailsFilterContainer::b_PropagateWC_Action,
  };
  const FilterPanelDesign::Page& design = FilterPanelDesign::Pages()[pageIndex];
  const FilterKeys::KindTab* keys = nullptr;
  for (const FilterKeys::KindTab& tab : FilterKeys::CompleteFilterTabs())
    if (tab.kindCode == design.kindCode) keys = &tab;
  if (keys == nullptr) throw RuntimeException(QStringLiteral("No filter keys for ") + design.kindCode);

  // addTab takes ownership and puts the page inside the tab panel. It has to come before the first
  // Make, which maps the page's position to this panel.
  auto* page = new QWidget;
  tabPanel->addTab(page, design.tabCaption);
  const QString name = design.kindCode;
  // Swaps the key's prefix for the popup's: kKeyPrefix followed by "ClassMethPub" gives
  // "pop_ClassMethPub". The prefix is cut by length, without a look at its text.
  const auto popupName = [](const QString& key) {
    return FilterKeys::kPopupPrefix + key.mid(FilterKeys::kKeyPrefix.size());
  };

  MakeLabel(*Make<QLabel>(QStringLiteral("l_") + name + QStringLiteral("Kind"), page, design.kindLabelPlace),
            design.kindLabel, true);
  Make<FilterPopupMenu>(popupName(keys->ElementKey()), page, FilterPanelDesign::kMasterPopup);
  MakeButton(design.propagateButton, QStringLiteral("Propagate"), page, FilterPanelDesign::kPropagateButton,
             kPropagateHandlers[pageIndex]);
  int header = 0;
  for (const FilterPanelDesign::Header& heading : design.headers)
    MakeLabel(*Make<QLabel>(QStringLiteral("l_%1Head%2").arg(name).arg(++header), page, heading.place),
              heading.caption, false);

  for (const FilterKeys::MemberRow& row : keys->memberRows) {
    const FilterPanelDesign::RowPlace place = FilterPanelDesign::PlaceOfRow(design, row.memberCode);
    MakeLabel(*Make<QLabel>(QStringLiteral("l_") + name + row.memberCode, page, place.label), place.caption,
              false);
    for (const QString& scope : row.scopeCodes) {
      const int column = FilterPanelDesign::ColumnOfScope(scope);
      // A negative column means a scope with no column and must be tested before it serves as an
      // index; a null rectangle means the design has no popup there. Either one stops
      // construction, so no member popup is made without a place.
      if (column < 0 || place.popups[column].isNull())
        throw RuntimeException(QStringLiteral("No place for the popup of ") + keys->MemberKey(row.memberCode, scope));
      Make<FilterPopupMenu>(popupName(keys->MemberKey(row.memberCode, scope)), page, place.popups[column]);
    }
  }
}

// Starts from the stored places, not the current geometry, so repeated calls do not add up. If a
// page's corner goes from (10, 40) to (12, 44), a control placed at (30, 100) moves from (20, 60)
// to (18, 56) within the page and so stays put in the panel.
void DetailsFilterContainer::PlacePageControls() {
  for (auto it = pagePlaces.constBegin(); it != pagePlaces.constEnd(); ++it) {
    QWidget* page = it.key()->parentWidget();
    it.key()->setGeometry(it.value().translated(-page->mapTo(this, QPoint())));
  }
}

// Qt sends these events once the widget has its new geometry, so mapTo already gives the new
// offset. The event goes on to the base class either way.
bool DetailsFilterContainer::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Move || event->type() == QEvent::Resize) PlacePageControls();
  return FilterPanel::eventFilter(watched, event);
}

void DetailsFilterContainer::OpenControls() {
  FilterPanel::OpenControls();
  for (int index = 0; index < ControlCount(); ++index)
    if (auto* popup = qobject_cast<FilterPopupMenu*>(ControlAt(index))) popup->Open();
}

// Gives nullptr both for an unknown name and for a control of another type.
FilterPopupMenu* DetailsFilterContainer::Popup(const QString& name) const {
  return qobject_cast<FilterPopupMenu*>(Control(name));
}

QPushButton* DetailsFilterContainer::Button(const QString& name) const {
  return qobject_cast<QPushButton*>(Control(name));
}

QPushButton* DetailsFilterContainer::b_Rename() const { return Button(QStringLiteral("b_Rename")); }
QPushButton* DetailsFilterContainer::b_Revert() const { return Button(QStringLiteral("b_Revert")); }
QTabWidget* DetailsFilterContainer::TabPanel1() const { return tabPanel; }
// The propagate buttons take their names from the design's propagateButton, so the names in these
// accessors must match it or they return nullptr.
QPushButton* DetailsFilterContainer::b_PropagateClass() const { return Button(QStringLiteral("b_PropagateClass")); }
QPushButton* DetailsFilterContainer::b_PropagateInterface() const {
  return Button(QStringLiteral("b_PropagateInterface"));
}
QPushButton* DetailsFilterContainer::b_PropagateModule() const { return Button(QStringLiteral("b_PropagateModule")); }
QPushButton* DetailsFilterContainer::b_PropagateWindow() const { return Button(QStringLiteral("b_PropagateWindow")); }
QPushButton* DetailsFilterContainer::b_PropagateCC() const { return Button(QStringLiteral("b_PropagateCC")); }
QPushButton* DetailsFilterContainer::b_PropagateWP() const { return Button(QStringLiteral("b_PropagateWP")); }
QPushButton* DetailsFilterContainer::b_PropagateWD() const { return Button(QStringLiteral("b_PropagateWD")); }
QPushButton* DetailsFilterContainer::b_PropagateWC() const { return Button(QStringLiteral("b_PropagateWC")); }
