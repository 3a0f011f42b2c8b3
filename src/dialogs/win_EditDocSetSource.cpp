/*
 * Lets the user divide elements between an unselected and a selected set, shown in two lists with
 * a filter popup above each. Setup must be called first: it keeps a copy of the selected set for
 * HadChanges, stores both sets and loads the filters. For each side the window holds the whole set
 * and, while a filter is chosen, a filtered view of it; ShowFiltered decides which one the list
 * displays. Save and Cancel only record the answer and hide the window.
 */
#include "dialogs/win_EditDocSetSource.h"

#include "app/AppResources.h"
#include "database/FilterRows.h"
#include "elementsetlist/zobElementSetListBox.h"
#include "platform/Guard.h"
#include "platform/KillableThread.h"
#include "platform/MessageBoxes.h"
#include "platform/RuntimeException.h"
#include "platform/sqlite/SQLiteDatabase.h"
#include "selection/zobElementSet.h"
#include "selection/zobFilter.h"
#include "toolkit/Anchors.h"
#include "toolkit/PopupMenu.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>

using namespace ElementSetRowTags;

namespace {

QLabel* NewLabel(const QString& text, QWidget* parent, int left, int top, int width, int height) {
  auto* label = new QLabel(text, parent);
  label->setGeometry(left, top, width, height);
  return label;
}

// A legend picture: drawn at its own size, transparent, never focused.
QLabel* NewLegendPicture(const QString& name, const QPixmap& picture, QWidget* parent, int left, int top) {
  auto* canvas = new QLabel(parent);
  canvas->setObjectName(name);
  canvas->setGeometry(left, top, 16, 16);
  canvas->setPixmap(picture);
  canvas->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  canvas->setAttribute(Qt::WA_TranslucentBackground);
  canvas->setFocusPolicy(Qt::NoFocus);
  return canvas;
}

constexpr int kWidth = 1004;
constexpr int kHeight = 748;
// The scrolled content ends above the legend and the buttons.
constexpr int kContentHeight = 690;
// The lists start at 108 in window positions, so at full height they end at 661, inside the group
// box, which ends at 49 + 636 = 685.
constexpr int kListHeight = 553;
// The lists never get shorter than this: their bottom stays below the
// lowest move button.
constexpr int kLeastListHeight = 380;
// The content's margin right of its group box, which a vertical scroll bar
// may cover.
constexpr int kRightMargin = 20;

// The scroll area of the content: frameless, never focused, sizing the content
// to its viewport down to their least size.
class ContentArea : public QScrollArea {
 public:
  ContentArea(QWidget* parent, const QRect& frame) : QScrollArea(parent) {
    setObjectName(QStringLiteral("sa_Content"));
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::NoFocus);
    // Without this the content would keep its own size, and the anchored lists could not follow
    // the window's height.
    setWidgetResizable(true);
    setGeometry(frame);
    // Lays the viewport out now: a hidden area does it only when it first
    // shows, and until then the content would sit inside the frame it had.
    setViewportMargins(0, 0, 0, 0);
  }
};

QPushButton* NewButton(const QString& caption, QWidget* parent, int left, int top) {
  auto* button = new QPushButton(caption, parent);
  button->setGeometry(left, top, 80, 20);
  return button;
}

}  // namespace

win_EditDocSetSource::win_EditDocSetSource() {
  setWindowTitle(QStringLiteral("Edit Documentation Set Source"));
  SetPlacement(ScreenFit::Placement::OverParent);
  SetHasCloseBox(false);
  setFixedSize(kWidth, kHeight);

  // Everything above the legend and the buttons lies in a scroll area, so
  // a window fitted to a small screen keeps Save and Cancel in view: the
  // lists give up height first, and below their least height the content
  // scrolls.
  auto* content = new QWidget;
  // Has no parent yet; setWidget below hands it to the scroll area, which then owns it.
  content->resize(kWidth, kContentHeight);
  // The least height is 690 - (553 - 380) = 517. At that size the lists end at 108 + 380 = 488,
  // below the lowest move button, which ends at 448 + 20 = 468.
  content->setMinimumSize(kWidth - kRightMargin, kContentHeight - (kListHeight - kLeastListHeight));
  auto* scroller = new ContentArea(this, QRect(0, 0, kWidth, kContentHeight));

  // The content begins at the window's 0, 0 corner, so positions in it equal window positions.
  Label7 = NewLabel(QStringLiteral("Display Name:"), content, 20, 15, 99, 20);
  tf_DisplayName = new QLineEdit(content);
  tf_DisplayName->setGeometry(131, 14, 358, 22);
  Label6 = NewLabel(QStringLiteral("Output folder name:"), content, 537, 15, 135, 20);
  tf_FolderName = new QLineEdit(content);
  tf_FolderName->setGeometry(684, 14, 300, 22);

  GroupBox1 = new QGroupBox(QStringLiteral("Parts"), content);
  GroupBox1->setGeometry(20, 49, 964, 636);
  // Positions inside the group box, from the window's.
  auto place = [this](QWidget* control, int left, int top, int width, int height) {
    // Relies on the group box's geometry being set. The left list, placed at 40, 108, ends up at
    // 40 - 20 = 20, 108 - 49 = 59 inside the box.
    control->setGeometry(left - GroupBox1->x(), top - GroupBox1->y(), width, height);
  };
  auto newList = [&](int left) {
    auto* list = new zobElementSetListBox(GroupBox1);
    place(list, left, 108, 400, kListHeight);
    // Several rows can be selected together, so one press of a move button can cover them all.
    list->SetSelectionType(ListBox::SelectionMultiple);
    return list;
  };
  auto newPopup = [&](int left) {
    auto* popup = new toolkit::PopupMenu(GroupBox1);
    place(popup, left, 78, 206, 20);
    return popup;
  };
  Label2 = new QLabel(QStringLiteral("Unselected"), GroupBox1);
  place(Label2, 42, 79, 100, 20);
  Label4 = new QLabel(QStringLiteral("Filter:"), GroupBox1);
  place(Label4, 181, 79, 48, 20);
  pop_UnselectedFilter = newPopup(234);
  pop_UnselectedFilter->setObjectName(QStringLiteral("pop_UnselectedFilter"));
  lb_Unselected = newList(40);
  Label1 = new QLabel(QStringLiteral("Selected"), GroupBox1);
  place(Label1, 563, 79, 79, 20);
  Label5 = new QLabel(QStringLiteral("Filter:"), GroupBox1);
  place(Label5, 703, 79, 48, 20);
  pop_SelectedFilter = newPopup(756);
  pop_SelectedFilter->setObjectName(QStringLiteral("pop_SelectedFilter"));
  lb_Selected = newList(562);
  b_MoveToSelected = new QPushButton(QStringLiteral("-->"), GroupBox1);
  place(b_MoveToSelected, 462, 282, 80, 20);
  b_MoveToUnselected = new QPushButton(QStringLiteral("<--"), GroupBox1);
  place(b_MoveToUnselected, 462, 324, 80, 20);
  b_MoveAllToSelected = new QPushButton(QStringLiteral("All -->"), GroupBox1);
  place(b_MoveAllToSelected, 462, 406, 80, 20);
  b_MoveAllToUnselected = new QPushButton(QStringLiteral("<-- All"), GroupBox1);
  place(b_MoveAllToUnselected, 462, 448, 80, 20);

  // The legend and the two buttons are children of the window, not of the content, so they stay in
  // place while the content scrolls.
  c_BothSides =
      NewLegendPicture(QStringLiteral("c_BothSides"), AppResources::icon_contrast_high_rotated(), this, 20, 697);
  Label8 = NewLabel(QStringLiteral("= Has both unselected and selected parts"), this, 48, 696, 287, 20);
  c_SubelementsOnly =
      NewLegendPicture(QStringLiteral("c_SubelementsOnly"), AppResources::icon_sitemap_color(), this, 20, 720);
  Label9 = NewLabel(QStringLiteral("= Only subelements match the filter"), this, 48, 719, 260, 20);
  b_Cancel = NewButton(QStringLiteral("Cancel"), this, 767, 708);
  b_Save = NewButton(QStringLiteral("Save"), this, 904, 708);

  // Height passes down a chain: the window sizes the scroll area, that the content, that the group
  // box, and that the lists. The lists have no right anchor and keep their width, and the move
  // buttons have no anchor at all.
  auto* groupAnchors = new Anchors(*GroupBox1);
  for (QWidget* list : {static_cast<QWidget*>(lb_Unselected), static_cast<QWidget*>(lb_Selected)})
    groupAnchors->Anchor(*list, Qt::LeftEdge | Qt::TopEdge | Qt::BottomEdge);
  (new Anchors(*content))->Anchor(*GroupBox1, Qt::LeftEdge | Qt::TopEdge | Qt::RightEdge | Qt::BottomEdge);
  // Only now: the scroll area sizes the content, and the anchors above keep
  // the distances of the design.
  scroller->setWidget(content);
  // The scroll area follows every edge, so a shorter window takes height from the content, while
  // the legend and the buttons stay at the bottom.
  auto* anchors = new Anchors(*this);
  anchors->Anchor(*scroller, Qt::LeftEdge | Qt::TopEdge | Qt::RightEdge | Qt::BottomEdge);
  for (QWidget* legend : {static_cast<QWidget*>(c_BothSides), static_cast<QWidget*>(Label8),
                          static_cast<QWidget*>(c_SubelementsOnly), static_cast<QWidget*>(Label9)})
    anchors->Anchor(*legend, Qt::LeftEdge | Qt::BottomEdge);
  for (QWidget* button : {static_cast<QWidget*>(b_Cancel), static_cast<QWidget*>(b_Save)})
    anchors->Anchor(*button, Qt::RightEdge | Qt::BottomEdge);

  QWidget* order[] = {tf_DisplayName,     tf_FolderName,    pop_SelectedFilter,    lb_Unselected,
                      lb_Selected,        pop_UnselectedFilter, b_MoveToUnselected, b_MoveToSelected,
                      b_MoveAllToUnselected, b_MoveAllToSelected, b_Save,          b_Cancel};
  // Starts at 1 because each step links a control to the one before it; the 12 controls make 11
  // links.
  for (size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);

  // Each list can ask whether the opposite side holds an element too. The callbacks are installed
  // before any set exists, which is why the methods behind them test for null.
  lb_Unselected->SetOtherListTypeHasElement([this](zobElementSetListBox*, qint64 typeCode, qint64 id) {
    return lb_Unselected_OtherListTypeHasElement(typeCode, id);
  });
  lb_Selected->SetOtherListTypeHasElement([this](zobElementSetListBox*, qint64 typeCode, qint64 id) {
    return lb_Selected_OtherListTypeHasElement(typeCode, id);
  });
  connect(pop_SelectedFilter, &QComboBox::currentIndexChanged, this,
          [this] { Guard::Run([this] { pop_SelectedFilter_Change(); }); });
  connect(pop_UnselectedFilter, &QComboBox::currentIndexChanged, this,
          [this] { Guard::Run([this] { pop_UnselectedFilter_Change(); }); });
  connect(b_MoveToSelected, &QPushButton::clicked, this, [this] { Guard::Run([this] { b_MoveToSelected_Action(); }); });
  connect(b_MoveToUnselected, &QPushButton::clicked, this,
          [this] { Guard::Run([this] { b_MoveToUnselected_Action(); }); });
  connect(b_MoveAllToSelected, &QPushButton::clicked, this,
          [this] { Guard::Run([this] { b_MoveAllToSelected_Action(); }); });
  connect(b_MoveAllToUnselected, &QPushButton::clicked, this,
          [this] { Guard::Run([this] { b_MoveAllToUnselected_Action(); }); });
  connect(b_Save, &QPushButton::clicked, this, [this] { Guard::Run([this] { b_Save_Action(); }); });
  connect(b_Cancel, &QPushButton::clicked, this, [this] { Guard::Run([this] { b_Cancel_Action(); }); });
}

win_EditDocSetSource::~win_EditDocSetSource() = default;

// ---- set-up and results

void win_EditDocSetSource::Setup(SQLiteDatabase* db, std::shared_ptr<zobElementSet> unselected,
                                 std::shared_ptr<zobElementSet> selected) {
  // Thrown before anything is stored, so a failed call leaves the window as it was.
  if (!selected) throw NilObjectException();
  // Taken without a filter, so it covers the whole set, and before anything can be moved, as it is
  // what HadChanges compares with. It must also come before the std::move below, which empties the
  // parameter.
  pOriginalSelectedDocSetSourceCopy = zobElementSet::FilteredCopy(*selected, nullptr, false);
  // The sets are shared with the caller, not copied, so a change made through these pointers is
  // seen by the caller as well.
  pUnselectedSource = std::move(unselected);
  pSelectedSource = std::move(selected);
  lb_Unselected->Setup(pUnselectedSource, false, false);
  lb_Selected->Setup(pSelectedSource, false, false);
  // The blank row stands for no filter.
  pop_UnselectedFilter->AddRow(QString());
  // The rows come after both sets are stored, because a change of the current row runs the filter
  // handlers, which need them. Rows are appended, so Setup is meant to be called once per window.
  pop_SelectedFilter->AddRow(QString());
  LoadFilters(db);
}

void win_EditDocSetSource::LoadFilters(SQLiteDatabase* db) {
  if (!db) throw NilObjectException();
  const RowSetRef rows = FilterRows::AllByName(*db);
  // Without a row set the popups keep just their blank row, and the window works unfiltered.
  if (!rows) return;
  try {
    while (!rows->AtEnd()) {
      // Reads the filter from the row the cursor stands on, so it has to come before MoveNext.
      const auto filter = std::make_shared<zobFilter>(db, rows.get());
      // Both popups carry the same filter object in their tags, so each filter is loaded once and
      // shared.
      const QVariant tag = QVariant::fromValue(FilterRef(filter));
      pop_UnselectedFilter->AddRow(filter->GetName(), tag);
      pop_SelectedFilter->AddRow(filter->GetName(), tag);
      rows->MoveNext();
      yieldPoint();
    }
  } catch (const RuntimeException&) {
    // Filters read before the error stay in both popups, and Setup still returns normally.
    MessageBoxes::current().ShowMessage(QStringLiteral("There was an error loading the filter information."));
  }
}

bool win_EditDocSetSource::HadChanges() const {
  // Before Setup there is nothing to compare, and that counts as unchanged.
  if (!pSelectedSource) return false;
  // Compares the present contents with the copy made in Setup, so the final state counts, not the
  // moves made on the way.
  return !pSelectedSource->CompareContentsBySignature(pOriginalSelectedDocSetSourceCopy.get());
}

// ---- filters

void win_EditDocSetSource::FilterSelected() {
  // The filter and the view are passed by reference, so ShowFiltered replaces this side's members
  // and leaves the other side alone.
  ShowFiltered(*pop_SelectedFilter, pSelectedFilter, pFilteredSelectedSource, pSelectedSource, *lb_Selected);
}

void win_EditDocSetSource::FilterUnselected() {
  ShowFiltered(*pop_UnselectedFilter, pUnselectedFilter, pFilteredUnselectedSource, pUnselectedSource,
               *lb_Unselected);
}

// The blank row (known by its empty text) shows the whole set; a filter a
// new view built from the whole set, never from an earlier view.
void win_EditDocSetSource::ShowFiltered(const toolkit::PopupMenu& popup, FilterRef& filter,
                                        std::shared_ptr<zobElementSet>& filtered,
                                        const std::shared_ptr<zobElementSet>& whole, zobElementSetListBox& list) {
  // Clearing both pointers records that no filter is active: an empty view pointer then means that
  // the list shows the whole set.
  if (popup.Text().isEmpty()) {
    filter.reset();
    filtered.reset();
    list.Setup(whole, false, false);
    return;
  }
  // The tag is the FilterRef stored by LoadFilters. It is kept in the member, so the filter in use
  // stays known after the popup has been read.
  filter = popup.SelectedRowTag().value<FilterRef>();
  // Dereferences the whole set, so callers must make sure that it exists; the two popup handlers
  // test this first.
  filtered = zobElementSet::FilteredCopy(*whole, filter.get(), false);
  list.Setup(filtered, false, false);
}

// ---- handlers

void win_EditDocSetSource::pop_SelectedFilter_Change() {
  // The signal is connected in the constructor, so it can arrive before Setup has stored a set.
  // There is nothing to filter then.
  if (pSelectedSource) FilterSelected();
}

void win_EditDocSetSource::pop_UnselectedFilter_Change() {
  if (pUnselectedSource) FilterUnselected();
}

// The answers come from the other side's whole set, never its view.
bool win_EditDocSetSource::lb_Unselected_OtherListTypeHasElement(qint64 typeCode, qint64 id) const {
  // False as long as the other side has no set. Asking its whole set means that a filter chosen
  // there cannot hide an element from the answer.
  return pSelectedSource && pSelectedSource->HasElement(typeCode, id);
}

bool win_EditDocSetSource::lb_Selected_OtherListTypeHasElement(qint64 typeCode, qint64 id) const {
  return pUnselectedSource && pUnselectedSource->HasElement(typeCode, id);
}

// The four handlers differ in direction and in the flag, which is true for the two All buttons.
void win_EditDocSetSource::b_MoveToSelected_Action() { MoveToSelected(false); }
void win_EditDocSetSource::b_MoveAllToSelected_Action() { MoveToSelected(true); }
void win_EditDocSetSource::b_MoveToUnselected_Action() { MoveToUnselected(false); }
void win_EditDocSetSource::b_MoveAllToUnselected_Action() { MoveToUnselected(true); }

// Stores nothing itself. The caller learns the answer from the flag and can ask HadChanges whether
// the selected set differs at all.
void win_EditDocSetSource::b_Save_Action() {
  pWasSave = true;
  hide();
}

void win_EditDocSetSource::b_Cancel_Action() {
  // Records only the refusal: the sets are not put back to the copy made in Setup.
  pWasSave = false;
  hide();
}
