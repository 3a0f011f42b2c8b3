/*
 * Builds the side bar at a fixed design size and leaves later resizing to Anchors. Clicks on four
 * of the strip's buttons go out as signals of the container, and a dropped file goes out as one
 * more, so the owner decides what happens. Questions about the right container and the minimum
 * widths are passed on to callbacks that the owner may leave unset.
 */
#include "mainwindow/LeftContainer.h"

#include "app/AppResources.h"
#include "mainwindow/zobSideBarListBox.h"
#include "platform/FileLocation.h"
#include "toolkit/Anchors.h"
#include "toolkit/kova_SideBarButtons.h"

#include <QMimeData>
#include <QUrl>

namespace {

// The strip spans rows 752 to 776 while the container ends at row 775, so the bottom border falls
// just outside the visible area; the plus button at x -1 hides its left border the same way.
constexpr int kWidth = 300;
constexpr int kHeight = 776;
constexpr int kStripTop = 752;
constexpr int kStripHeight = 25;
// Room between the menu bar above and the first section title.
constexpr int kListTop = 6;

// Neighbours on the strip share one pixel column, so adjoining borders fall on the same line:
// minus starts at 28, the last column of plus (-1 + 30 - 1). The caller turns off a side where no
// line should show.
template <typename Button>
Button* NewStripButton(QWidget* parent, QRect frame, bool left, bool right) {
  auto* button = new Button(parent);
  button->setGeometry(frame);
  button->pDrawTopBorder = true;
  button->pDrawBottomBorder = true;
  button->pDrawLeftBorder = left;
  button->pDrawRightBorder = right;
  return button;
}

}  // namespace

LeftContainer::LeftContainer(QWidget* parent) : kova_SideBarContainer(parent) {
  setObjectName(QStringLiteral("cc_SideBar"));
  setFocusPolicy(Qt::NoFocus);
  resize(kWidth, kHeight);

  info = NewStripButton<kova_SideBarPushButton>(this, QRect(86, kStripTop, 30, kStripHeight), true, true);
  info->setObjectName(QStringLiteral("b_InfoButton"));
  info->SetBackdrop(AppResources::icon_information());
  refresh = NewStripButton<kova_SideBarPushButton>(this, QRect(57, kStripTop, 30, kStripHeight), true, true);
  refresh->setObjectName(QStringLiteral("b_RefreshButton"));
  refresh->SetBackdrop(AppResources::icon_arrow_refresh());
  plus = NewStripButton<kova_SideBarPlusButton>(this, QRect(-1, kStripTop, 30, kStripHeight), true, true);
  plus->setObjectName(QStringLiteral("b_PlusButton"));
  minus = NewStripButton<kova_SideBarMinusButton>(this, QRect(28, kStripTop, 30, kStripHeight), true, true);
  minus->setObjectName(QStringLiteral("b_MinusButton"));
  // The strip's buttons show only pictures: their tips say what they do.
  plus->setToolTip(QStringLiteral("Add a source file, filter or documentation set"));
  minus->setToolTip(QStringLiteral("Remove the selected item"));
  refresh->setToolTip(QStringLiteral("Refresh the side bar from the database"));
  info->setToolTip(QStringLiteral("Show the key to the status pictures"));
  // Spacer and resizer both leave out the border at their shared column 283, so no line parts
  // them.
  resizer = NewStripButton<kova_SideBarResizerButton>(this, QRect(283, kStripTop, 17, kStripHeight), false, true);
  resizer->setObjectName(QStringLiteral("b_Resizer"));
  spacer = NewStripButton<kova_SideBarSpacerButton>(this, QRect(115, kStripTop, 169, kStripHeight), true, false);
  spacer->setObjectName(QStringLiteral("b_Spacer"));
  list = new zobSideBarListBox(this);
  list->setObjectName(QStringLiteral("SideBarListBox"));
  // The height is taken from a fixed bottom at 753, so changing kListTop moves the top edge alone.
  list->setGeometry(-1, kListTop, 297, 753 - kListTop);
  list->SetSelectionType(ListBox::SelectionSingle);
  // The strip's top overlaps the list's bottom by one pixel; the strip shows.
  for (QWidget* button : {static_cast<QWidget*>(plus), static_cast<QWidget*>(minus),
                          static_cast<QWidget*>(refresh), static_cast<QWidget*>(info),
                          static_cast<QWidget*>(spacer), static_cast<QWidget*>(resizer)})
    button->raise();

  auto* anchors = new Anchors(*this);
  anchors->Anchor(*list, Qt::LeftEdge | Qt::TopEdge | Qt::RightEdge | Qt::BottomEdge);
  for (QWidget* button : {static_cast<QWidget*>(plus), static_cast<QWidget*>(minus),
                          static_cast<QWidget*>(refresh), static_cast<QWidget*>(info)})
    anchors->Anchor(*button, Qt::LeftEdge | Qt::BottomEdge);
  anchors->Anchor(*spacer, Qt::LeftEdge | Qt::RightEdge | Qt::BottomEdge);
  anchors->Anchor(*resizer, Qt::RightEdge | Qt::BottomEdge);

  // Signals are connected to signals, so no code of the container runs on a click.
  connect(plus, &kova_SideBarButtonCore::clicked, this, &LeftContainer::AddButtonPressed);
  connect(minus, &kova_SideBarButtonCore::clicked, this, &LeftContainer::DeleteButtonPressed);
  connect(refresh, &kova_SideBarButtonCore::clicked, this, &LeftContainer::RefreshButtonPressed);
  connect(info, &kova_SideBarButtonCore::clicked, this, &LeftContainer::InfoButtonPressed);
}

// Reports the first local file and ignores the rest: a drag of a web link and two local files
// raises one signal, for the first of the two.
void LeftContainer::SideBarListBox_DropObject(const QMimeData* dragged) {
  if (!dragged) return;
  for (const QUrl& url : dragged->urls()) {
    if (!url.isLocalFile()) continue;
    emit FolderItemDroppedOnSideBar(FileLocation(url.toLocalFile()));
    return;
  }
}

// Calling an empty std::function would throw, so it is tested first.
QWidget* LeftContainer::DefineRightContainer() { return onDefineRightContainer ? onDefineRightContainer() : nullptr; }

int LeftContainer::DefineMinWidth() { return onDefineMinWidth ? onDefineMinWidth() : 0; }

int LeftContainer::DefineMinRightContainerWidth() {
  return onDefineMinRightContainerWidth ? onDefineMinRightContainerWidth() : 0;
}
