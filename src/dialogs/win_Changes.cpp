/*
 * Shows the changes found in one source as a three-column tree and remembers whether the user
 * accepted them. Setup adds one row per info change and per changed element and tags it with its
 * change object; expanding, painting and double-clicking read that tag back to learn what the row
 * stands for. Member rows do not exist until their element row is expanded. Event_Open empties the
 * tree, so it has to come before Setup fills it. Update and Cancel only set a flag and hide the
 * window, which leaves WasOK readable afterwards.
 */
#include "dialogs/win_Changes.h"

#include "dialogs/ChangeRowTags.h"
#include "dialogs/DuplicatesListBox.h"
#include "dialogs/win_ItemChangeDetails.h"
#include "dialogs/win_ItemChangeList.h"
#include "model/rbElementCore.h"
#include "model/rbSubElement.h"
#include "model/records/zob_DB_SourceChanges.h"
#include "model/records/zob_DB_SubElementChange.h"
#include "platform/DesktopActions.h"
#include "platform/Guard.h"
#include "platform/KillableThread.h"
#include "platform/MessageBoxes.h"
#include "platform/TextCase.h"
#include "toolkit/Anchors.h"
#include "toolkit/CreateWindow.h"
#include "toolkit/ListBox.h"
#include "toolkit/ModalRunner.h"

#include <QHash>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <utility>

namespace {

// An element row is a folder unless the element was removed or no member
// of it changed.
bool CanExpand(const zob_DB_ElementChange& change) {
  // The count decides between folder and plain row: an element changed only in itself, with 0
  // member changes, has nothing to unfold.
  return change.GetChangeType() != 1 && change.CountSubElementChanges() >= 1;
}

}  // namespace

win_Changes::win_Changes() {
  setWindowTitle(QStringLiteral("Changes"));
  SetPlacement(ScreenFit::Placement::OverParent);
  setWindowFlag(Qt::WindowMinimizeButtonHint, true);
  resize(818, 543);
  setMinimumSize(64, 64);
  setMaximumSize(32000, 32000);

  b_Update = new QPushButton(QStringLiteral("Update"), this);
  b_Update->setGeometry(718, 503, 80, 20);
  b_Update->setDefault(true);
  b_Cancel = new QPushButton(QStringLiteral("Cancel"), this);
  b_Cancel->setGeometry(626, 503, 80, 20);
  SetCancelButton(*b_Cancel, true);

  lb_Changes = new ListBox(this);
  lb_Changes->setGeometry(20, 14, 778, 288);
  lb_Changes->SetHierarchical(true);
  lb_Changes->SetColumnCount(3);
  lb_Changes->SetColumnWidths(QStringLiteral("100,200,*"));

  lb_Duplicates = new DuplicatesListBox(this);
  lb_Duplicates->setGeometry(20, 342, 778, 136);
  l_Duplicates =
      new QLabel(QStringLiteral("The following items cannot be processed because they have duplicates."), this);
  l_Duplicates->setGeometry(20, 310, 778, 20);

  setTabOrder(b_Update, b_Cancel);
  setTabOrder(b_Cancel, lb_Changes);
  setTabOrder(lb_Changes, lb_Duplicates);

  // lb_Changes is left out here because Setup may still make it taller. Anchoring it now would tie
  // it to the design height instead of the settled one.
  auto* anchors = new Anchors(*this);
  anchors->Anchor(*b_Update, Qt::RightEdge | Qt::BottomEdge);
  anchors->Anchor(*b_Cancel, Qt::RightEdge | Qt::BottomEdge);
  anchors->Anchor(*lb_Duplicates, Qt::LeftEdge | Qt::RightEdge | Qt::BottomEdge);
  anchors->Anchor(*l_Duplicates, Qt::LeftEdge | Qt::BottomEdge);

  connect(b_Update, &QPushButton::clicked, this, [this] { Guard::Run([this] { b_Update_Action(); }); });
  connect(b_Cancel, &QPushButton::clicked, this, [this] { Guard::Run([this] { b_Cancel_Action(); }); });
  connect(lb_Changes, &ListBox::expandRow, this, [this](int row) { lb_Changes_ExpandRow(row); });
  connect(lb_Changes, &ListBox::doubleClick, this, [this] { lb_Changes_DoubleClick(); });
  // The signal cannot return a value, so the handler's answer goes back to the list through the
  // handled pointer.
  connect(lb_Changes, &ListBox::cellBackgroundPaint, this,
          [this](QPainter* g, int row, int column, bool* handled) {
            *handled = lb_Changes_CellBackgroundPaint(*g, row, column);
          });
  connect(lb_Changes, &ListBox::cellTextPaint, this,
          [this](QPainter* g, int row, int column, int, int, bool* handled) {
            *handled = lb_Changes_CellTextPaint(*g, row, column);
          });
}

void win_Changes::Event_Open() { lb_Changes->DeleteAllRows(); }

// The tree's height is settled by Setup; from then on it follows the window.
void win_Changes::AnchorChangesList() {
  // Both Setup and showEvent come through here, and later shows do so again. The flag keeps a
  // second Anchors object from being attached to the same list.
  if (changesListAnchored) return;
  changesListAnchored = true;
  auto* anchors = new Anchors(*this);
  anchors->Anchor(*lb_Changes, Qt::LeftEdge | Qt::TopEdge | Qt::RightEdge | Qt::BottomEdge);
}

void win_Changes::showEvent(QShowEvent* event) {
  // This matters for a window shown without a filled Setup, whose list is then anchored at its
  // design size. After Setup the call does nothing.
  AnchorChangesList();
  kova_VazorOvaruWindow::showEvent(event);
}

void win_Changes::Setup(const std::shared_ptr<zob_DB_SourceChanges>& changes, bool showDuplicates) {
  // With null changes no rows are added and the duplicates area stays as it was built; only the
  // repaint at the end still runs.
  if (changes) {
    if (showDuplicates && changes->FoundDuplicateSubElements()) {
      changes->AddDuplicateSubElementDescriptionsToListBox(*lb_Duplicates);
    } else {
      l_Duplicates->hide();
      lb_Duplicates->hide();
      lb_Duplicates->setEnabled(false);
      // Stretches the tree down to where the duplicates list ended. With the design sizes the
      // height becomes 136 + 342 - 14 = 464, so the bottom edge lies at 14 + 464 = 478, the same
      // as 342 + 136.
      lb_Changes->resize(lb_Changes->width(), lb_Duplicates->height() + lb_Duplicates->y() - lb_Changes->y());
    }
    // Has to follow the resize above, so that the anchors start from the final height.
    AnchorChangesList();

    // The change lists count from 1, so the loop includes the count itself. A null entry is
    // skipped without leaving an empty row.
    for (qint64 i = 1; i <= changes->CountInfoChanges(); ++i) {
      if (const InfoChangeRef page = changes->GetInfoChange(i)) {
        if (page->IsNotDocumentedItem()) {
          // What the entry says now, or said before it was removed.
          const QString now = page->InfoNewDisplay().isEmpty() ? page->InfoOldDisplay() : page->InfoNewDisplay();
          // For a "Title" entry changed from "A" to "B" the last cell reads "Title (B)"; if the
          // new text is empty it reads "Title (A)".
          lb_Changes->AddRow({page->GetTypeAsString(), page->InfoTypeAsString(false),
                              page->InfoName() + " (" + now + ")"});
        } else {
          lb_Changes->AddRow({page->GetTypeAsString(), "zob_Info " + page->InfoTypeAsString(false), page->InfoName()});
        }
        // LastIndex means the row just added, so the tag must be set before another row is
        // appended. Without it a double-click would find nothing to show.
        lb_Changes->SetRowTag(lb_Changes->LastIndex(), ChangeTag(page));
      }
      yieldPoint();
    }
    for (qint64 i = 1; i <= changes->CountChanges(); ++i) {
      const ElementChangeRef change = changes->GetChange(i);
      // Elements that report no changes get no row, so the tree can hold fewer rows than
      // CountChanges says.
      if (change && change->HasChanges()) {
        const QString kind = rbElementCore::GetElementTypeName(change->GetElementTypeID(), false);
        if (CanExpand(*change)) {
          // AddFolder takes only the text of the first column. The kind and the name go into
          // columns 1 and 2 afterwards, counted from 0, to match the plain rows below.
          lb_Changes->AddFolder(change->GetTypeAsString());
          lb_Changes->SetCell(lb_Changes->LastIndex(), 1, kind);
          lb_Changes->SetCell(lb_Changes->LastIndex(), 2, change->GetFullName());
        } else {
          lb_Changes->AddRow({change->GetTypeAsString(), kind, change->GetFullName()});
        }
        lb_Changes->SetRowTag(lb_Changes->LastIndex(), ChangeTag(change));
      }
      yieldPoint();
    }
  }
  lb_Changes->viewport()->update();
}

// Adds the member rows of an element in two passes. The first counts how many members share a kind
// and signature, the second adds the rows. The counting must be finished first, or the first of
// two twins would still see a count of 1 and show the short signature.
void win_Changes::lb_Changes_ExpandRow(int row) {
  const auto change = ChangeOfTag<zob_DB_ElementChange>(lb_Changes->RowTag(row));
  // Rows whose tag holds no element change, such as info rows, have no members to list.
  if (!change) return;
  // Members of one kind and signature (a Sub beside a Function, a method
  // beside its ParamArray twin) are told apart by their overload signatures.
  QHash<std::pair<qint64, QString>, int> signatures;
  for (qint64 i = 1; i <= change->CountSubElementChanges(); ++i)
    if (const SubElementChangeRef member = change->GetSubElementChange(i))
      ++signatures[{member->GetSubElementTypeID(), textKey(member->GetSignature())}];
  for (qint64 i = 1; i <= change->CountSubElementChanges(); ++i) {
    const SubElementChangeRef member = change->GetSubElementChange(i);
    if (member) {
      // Two members with the same kind and signature give a count of 2, and both rows show the
      // overload signature. A member of another kind has its own key, so it keeps a count of 1 and
      // the short form.
      const bool twin = signatures.value({member->GetSubElementTypeID(), textKey(member->GetSignature())}) > 1;
      lb_Changes->AddRow({member->GetTypeAsString(),
                          rbSubElement::GetSubElementTypeName(member->GetSubElementTypeID(), false),
                          twin ? member->GetOverloadSignature() : member->GetSignature()});
      lb_Changes->SetRowTag(lb_Changes->LastIndex(), ChangeTag(member));
    }
    yieldPoint();
  }
}

// Only prepares the painter and returns false, so the text itself is not drawn here. Bold marks an
// element that changed itself; the grey pen marks one where only members changed. Rows without an
// element change keep the painter's settings.
bool win_Changes::lb_Changes_CellTextPaint(QPainter& g, int row, int) {
  const auto change = ChangeOfTag<zob_DB_ElementChange>(lb_Changes->RowTag(row));
  if (!change) return false;
  if (change->HasElementLevelChange()) {
    QFont font = g.font();
    font.setBold(true);
    // g.font() returns the font by reference to the painter's own, so the changed copy takes
    // effect only once it is set back.
    g.setFont(font);
  } else if (!lb_Changes->Selected(row)) {
    // A selected row keeps the pen it was given, so the grey never lands on the selection colour.
    g.setPen(QColor(kMembersOnlyText));
  }
  return false;
}

bool win_Changes::lb_Changes_CellBackgroundPaint(QPainter& g, int row, int) {
  // Tints rows 0, 2, 4 and so on. The clip rectangle limits the fill to the cell being painted; a
  // painter without clipping gets its whole window filled.
  if (row % 2 == 0) g.fillRect(g.hasClipping() ? g.clipBoundingRect() : QRectF(g.window()), QColor(kEvenRowTint));
  return false;
}

// Opens what suits the row's tag: both texts for an info change, otherwise a message or the list
// of differences, depending on the change type.
void win_Changes::lb_Changes_DoubleClick() {
  const int row = lb_Changes->ListIndex();
  // A negative index means that no row is selected.
  if (row < 0) return;
  const QVariant tag = lb_Changes->RowTag(row);
  const auto page = ChangeOfTag<zob_DB_InfoChange>(tag);
  const auto member = ChangeOfTag<zob_DB_SubElementChange>(tag);
  const auto element = ChangeOfTag<zob_DB_ElementChange>(tag);
  if (!page && !member && !element) return;

  // Handled before the type switch, so added and removed info entries open the two-text window
  // too, where one side may then be empty.
  if (page) {
    auto details = CreateWindow<win_ItemChangeDetails>();
    details->setWindowTitle(page->InfoName() + " Changes");
    details->ta_Original->setPlainText(page->InfoOldDisplay());
    details->ta_Changed->setPlainText(page->InfoNewDisplay());
    ModalRunner::Run(*details);
    return;
  }
  // Member and element pointers are different types, so one branch is converted to the common base
  // by hand to let the conditional expression compile.
  const std::shared_ptr<zob_DB_Change> change = member ? std::shared_ptr<zob_DB_Change>(member) : element;
  const QString title = (member ? member->GetFullName() : element->GetName()) + " Changes";
  // An added or removed item has no two states to compare, so a message is enough. Only type 2
  // opens the list of differences, and an unknown type just beeps.
  switch (change->GetType()) {
    case 0:
      MessageBoxes::current().ShowMessage(QStringLiteral("The item was added."));
      break;
    case 1:
      MessageBoxes::current().ShowMessage(QStringLiteral("The item was removed."));
      break;
    case 2:
      CreateWindow<win_ItemChangeList>()->SetupAndShowModal(title, change);
      break;
    default:
      DesktopActions::current().Beep();
  }
}

void win_Changes::b_Update_Action() {
  pWasOK = true;
  hide();
}

void win_Changes::b_Cancel_Action() {
  // Set explicitly, so that a window accepted earlier and shown again does not keep its old
  // answer.
  pWasOK = false;
  hide();
}
