/*
 * Keeps the sections' items in a dictionary and shows them as tagged rows, which are thrown away
 * and rebuilt from it. Changes go to the dictionary first; RebuildSection then closes and reopens
 * the section so that Event_ExpandRow adds the item rows again. Lookups go the other way: from a
 * row they walk up to the section row, and the distance gives the index in that section's array.
 * This works only while row order and array order agree. Selection changes are passed to the
 * parent container, and painting picks colours and fonts by tag.
 */
#include "toolkit/kova_SideBarListBox.h"

#include "platform/KillableThread.h"
#include "platform/RuntimeException.h"
#include "toolkit/kova_GraphicsExtensions.h"
#include "toolkit/kova_SideBarContainer.h"

using kova_GraphicsExtensions::Colour;

namespace {

constexpr int kItemTag = 0;
constexpr int kSectionTag = 1;
constexpr int kSpacerTag = 2;
// A section title narrower than its row shrinks down to this size before
// it is cut short.
constexpr qreal kSmallestTitlePoints = 8;

// Takes the painter's clip as the cell's bounds, so the painter must arrive clipped to one cell.
QSize CellSize(const QPainter& g) { return g.clipBoundingRect().toAlignedRect().size(); }

}  // namespace

kova_SideBarListBox::kova_SideBarListBox(QWidget* parent) : ListBox(parent) {}

bool kova_SideBarListBox::TagOf(int row, int& tag) const {
  const QVariant value = RowTag(row);
  const int type = value.typeId();
  // The type check matters because an empty QVariant converts to 0, which is kItemTag, so an
  // untagged row would pass for an item. On false, tag keeps the caller's value, which is why
  // callers start it at -1.
  if (type != QMetaType::Int && type != QMetaType::LongLong && type != QMetaType::UInt) return false;
  tag = value.toInt();
  return true;
}

bool kova_SideBarListBox::HasTag(int row, int wanted) const {
  int tag = -1;
  return TagOf(row, tag) && tag == wanted;
}

// ---- sections and items

bool kova_SideBarListBox::AddSection(const QString& name) {
  // Keys ignore case, so "Mail" and "MAIL" are one section and the second call is refused. The
  // capitals in the row can still serve as a key for the same reason.
  if (pSectionItemsDict.hasKey(name)) return false;
  pSectionItemsDict.insert(name, Items());
  ListBox::AddFolder(name.toUpper());
  // LastIndex() has to mean the row just added, so the tag must be set before another row goes in.
  SetRowTag(LastIndex(), kSectionTag);
  return true;
}

void kova_SideBarListBox::AddSpacer() {
  ListBox::AddRow({});
  SetRowTag(LastIndex(), kSpacerTag);
}

bool kova_SideBarListBox::AddItem(const Item& item, const QString& sectionName) {
  bool result = false;
  try {
    // Null items are refused because Event_ExpandRow makes no row for one, which would put the
    // rows after it out of step with their array indexes.
    if (!item || !pSectionItemsDict.hasKey(sectionName)) return false;
    const int sectionRow = GetSectionRowForSectionName(sectionName);
    if (sectionRow < 0) return false;
    pSectionItemsDict[sectionName].append(item);
    RebuildSection(sectionRow);
    result = true;
  } catch (const RuntimeException&) {
    // The result reached so far stands.
  }
  return result;
}

bool kova_SideBarListBox::AddItem(const QString& name, const QString& sectionName, const QPixmap& picture,
                                  const QVariant& data) {
  return AddItem(std::make_shared<kova_SideBarItem>(name, data, picture), sectionName);
}

// The item rows are made anew from the section's array.
void kova_SideBarListBox::RebuildSection(int sectionRow) {
  // A closed section has no item rows to renew; it reads the current array when it is next opened.
  if (!Expanded(sectionRow)) return;
  SetExpanded(sectionRow, false);
  SetExpanded(sectionRow, true);
}

void kova_SideBarListBox::CollapseAllSections() {
  // RowCount() is read again on each pass because closing a section takes away the rows below it.
  for (int row = 0; row < RowCount(); ++row) {
    if (HasTag(row, kSectionTag)) SetExpanded(row, false);
    yieldPoint();
  }
}

void kova_SideBarListBox::ExpandAllSections() {
  // The count is read on every pass: expanding inserts rows ahead.
  for (int row = 0; row < RowCount(); ++row) {
    if (HasTag(row, kSectionTag)) SetExpanded(row, true);
    yieldPoint();
  }
}

// Walks up from an item row to the nearest section row. Gives -1 for a row out of range, a row
// that is not an item, or when an untagged row comes first.
int kova_SideBarListBox::GetSectionRowForItemRow(int row) const {
  if (row < 0 || row >= RowCount() || !HasTag(row, kItemTag)) return -1;
  for (int above = row; above >= 0; --above) {
    int tag = -1;
    if (!TagOf(above, tag)) return -1;
    if (tag == kSectionTag) return above;
    yieldPoint();
  }
  return -1;
}

QString kova_SideBarListBox::GetSectionForRow(int row) const {
  const int sectionRow = GetSectionRowForItemRow(row);
  return sectionRow < 0 ? QString() : Cell(sectionRow, 0);
}

QString kova_SideBarListBox::GetSectionForSelectedItem() const { return GetSectionForRow(ListIndex()); }

int kova_SideBarListBox::GetItemSectionIndexForRow(int row) const {
  if (row < 0 || row >= RowCount() || !HasTag(row, kItemTag)) return -1;
  // Starts at -1 so that the item's own row brings it to 0. With the section at row 2 and items at
  // 3 and 4, row 4 counts 0, then 1, and stops at row 2 with index 1.
  int count = -1;
  for (int above = row; above >= 0; --above) {
    int tag = -1;
    if (!TagOf(above, tag) || tag == kSectionTag) break;
    ++count;
    yieldPoint();
  }
  return count;
}

int kova_SideBarListBox::GetItemSectionIndexForSelectedItem() const {
  return GetItemSectionIndexForRow(ListIndex());
}

kova_SideBarListBox::Item kova_SideBarListBox::GetItemForRow(int row) const {
  const int index = GetItemSectionIndexForRow(row);
  if (index < 0) return nullptr;
  // The section name comes from the row's cell, in capitals, and finds its entry because the keys
  // ignore case. The size check covers an array that has become shorter than the rows on show.
  const Items* items = pSectionItemsDict.find(GetSectionForRow(row));
  return items && index < items->size() ? items->at(index) : nullptr;
}

kova_SideBarListBox::Item kova_SideBarListBox::GetSelectedItem() const {
  const int index = GetItemSectionIndexForSelectedItem();
  if (index < 0) return nullptr;
  const Items* items = pSectionItemsDict.find(GetSectionForSelectedItem());
  return items && index < items->size() ? items->at(index) : nullptr;
}

QStringList kova_SideBarListBox::GetItemNamesForSection(const QString& sectionName) const {
  QStringList names;
  if (const Items* items = pSectionItemsDict.find(sectionName))
    for (const Item& item : *items) {
      names.append(item ? item->Name() : QString());
      yieldPoint();
    }
  return names;
}

kova_SideBarListBox::Items kova_SideBarListBox::GetItemsForSection(const QString& sectionName) const {
  return pSectionItemsDict.value(sectionName);
}

int kova_SideBarListBox::GetSectionRowForSectionName(const QString& name) const {
  const int count = RowCount();
  for (int row = 0; row < count; ++row) {
    // The cell holds the name in capitals while callers pass it as they wrote it, so this relies
    // on textEquals treating "MAIL" and "Mail" as equal.
    if (HasTag(row, kSectionTag) && textEquals(Cell(row, 0), name)) return row;
    yieldPoint();
  }
  return -1;
}

void kova_SideBarListBox::RefreshPictures() {
  const int count = RowCount();
  for (int row = 0; row < count; ++row) {
    if (HasTag(row, kItemTag))
      if (const Item item = GetItemForRow(row)) {
        const QPixmap picture = item->GetPicture();
        // Copies of one QPixmap share a cache key, so an unchanged picture does not touch the row.
        // An item that draws a new pixmap on each call gets a new key and is set each time.
        if (picture.cacheKey() != RowPicture(row).cacheKey()) SetRowPicture(row, picture);
      }
    yieldPoint();
  }
}

void kova_SideBarListBox::RefreshSelectedItemPicture() {
  const int row = ListIndex();
  if (row < 0 || !HasTag(row, kItemTag)) return;
  if (const Item item = GetItemForRow(row)) {
    const QPixmap picture = item->GetPicture();
    if (picture.cacheKey() != RowPicture(row).cacheKey()) SetRowPicture(row, picture);
  }
}

void kova_SideBarListBox::RemoveItemsForSection(const QString& sectionName) {
  if (!pSectionItemsDict.hasKey(sectionName)) return;
  const int sectionRow = GetSectionRowForSectionName(sectionName);
  if (sectionRow < 0) return;
  // Only the items go; the section keeps its key and its row, so AddItem can fill it again.
  pSectionItemsDict[sectionName] = Items();
  RebuildSection(sectionRow);
}

void kova_SideBarListBox::RemoveSelectedItem(const QString& sectionName) {
  const QString section = GetSectionForSelectedItem();
  // An empty sectionName accepts whichever section holds the selection; any other name must match
  // it, or nothing is removed.
  if (!(sectionName.isEmpty() || textEquals(sectionName, section)) || !pSectionItemsDict.hasKey(section)) return;
  const int index = GetItemSectionIndexForSelectedItem();
  Items& items = pSectionItemsDict[section];
  if (index < 0 || index >= items.size()) return;
  const int sectionRow = GetSectionRowForSectionName(section);
  items.removeAt(index);
  if (sectionRow >= 0) RebuildSection(sectionRow);
}

bool kova_SideBarListBox::SectionIsExpanded(const QString& name) const {
  const int row = GetSectionRowForSectionName(name);
  return row >= 0 && Expanded(row);
}

void kova_SideBarListBox::SetSectionExpanded(const QString& name, bool expanded) {
  const int row = GetSectionRowForSectionName(name);
  if (row >= 0) SetExpanded(row, expanded);
}

void kova_SideBarListBox::DeleteAllRows() {
  // The dictionary has to go along with the rows, or AddSection would refuse the old names
  // although their rows are gone.
  pSectionItemsDict.clear();
  ListBox::DeleteAllRows();
}

// ---- the list box's events

void kova_SideBarListBox::Event_ExpandRow(int row) {
  try {
    // Works on a copy, so the loop stays valid if the section's array changes while rows are being
    // added.
    const Items items = pSectionItemsDict.value(Cell(row, 0));
    for (const Item& item : items) {
      if (!item) continue;
      ListBox::AddRow({item->Name()});
      SetRowTag(LastIndex(), kItemTag);
      SetRowPicture(LastIndex(), item->GetPicture());
      yieldPoint();
    }
  } catch (const RuntimeException&) {
    // The row keeps the children added so far.
  }
}

bool kova_SideBarListBox::Event_CellBackgroundPaint(QPainter& g, int row, int column) {
  const QSize size = CellSize(g);
  const bool active = WindowIsActive();
  // The plain fill comes first, so a subclass paints over it and may end the painting by returning
  // true. The selection gradient goes on last, and section rows never get it.
  g.fillRect(0, 0, size.width(), size.height(), active ? Colour(0xD9DEEB) : Colour(0xEDEDED));
  if (CellBackgroundPaint(g, row, column)) return true;
  int tag = -1;
  if (Selected(row) && TagOf(row, tag) && tag != kSectionTag) {
    // The strong blue needs both an active window and focus in the list; otherwise the selection
    // is drawn in the paler set.
    if (active && pHasFocus)
      kova_GraphicsExtensions::DrawGradientBoxKOVA(g, 0, 0, size.width(), size.height(), true, false, false,
                                                   false, Colour(0x5191D1), Colour(0x6BA3DE),
                                                   Colour(0x6BA3DE), Colour(0x1A66BA));
    else
      kova_GraphicsExtensions::DrawGradientBoxKOVA(g, 0, 0, size.width(), size.height(), true, false, false,
                                                   false, Colour(0xA2AECC), Colour(0xB0BDD8),
                                                   Colour(0xB0BDD8), Colour(0x8396B9));
  }
  return true;
}

bool kova_SideBarListBox::Event_CellTextPaint(QPainter& g, int row, int column, int x, int y) {
  int tag = -1;
  // Spacers and untagged rows leave before the painter is touched.
  if (!TagOf(row, tag) || tag == kSpacerTag) return false;
  QFont font = g.font();
  font.setFamily(pFontName);
  if (pFontSize > 0) font.setPointSize(pFontSize);
  if (tag == kSectionTag) {
    g.setPen(Colour(0x717E8B));
    font.setBold(true);
    // Leaves 2 pixels free at the right: a 150 wide column with text starting at x = 20 has room
    // for 128.
    const int room = ColumnWidth(column) - x - 2;
    const QString title = Cell(row, column);
    // Goes down in half points until the title fits or the floor is reached; from 11 points that
    // is six steps at most. The std::max keeps an uneven starting size from landing below the
    // floor.
    while (font.pointSizeF() > kSmallestTitlePoints && QFontMetrics(font).horizontalAdvance(title) > room)
      font.setPointSizeF(std::max(kSmallestTitlePoints, font.pointSizeF() - 0.5));
  } else if (Selected(row)) {
    g.setPen(Colour(0xFFFFFF));
    font.setBold(true);
  } else {
    g.setPen(Colour(0x000000));
  }
  g.setFont(font);
  return CellTextPaint(g, row, column, x, y);
}

bool kova_SideBarListBox::Event_CellClick(int row, int, int, int, Qt::KeyboardModifiers modifiers) {
  int tag = -1;
  if (!TagOf(row, tag)) return false;
  if (tag == kSpacerTag) return true;
  // The clicked section decides for all: if it is open, every section closes, otherwise every
  // section opens.
  if (tag == kSectionTag && (modifiers & Qt::AltModifier)) {
    if (Expanded(row)) CollapseAllSections();
    else ExpandAllSections();
    return true;
  }
  return false;
}

void kova_SideBarListBox::Event_Change() {
  // Only a direct parent is told; inside any other widget the change goes no further.
  auto* container = dynamic_cast<kova_SideBarContainer*>(parentWidget());
  if (!container) return;
  QString sectionName;
  Item item;
  const int selected = ListIndex();
  const int sectionRow = GetSectionRowForItemRow(selected);
  if (sectionRow >= 0) {
    sectionName = Cell(sectionRow, 0);
    if (const Items* items = pSectionItemsDict.find(sectionName)) {
      // Item rows start right below the section row, so with the section at 4 and the selection at
      // 6 the index is 1. When no item row is selected, the container still gets the call, with an
      // empty name and a null item.
      const int index = selected - sectionRow - 1;
      if (index >= 0 && index < items->size()) item = items->at(index);
    }
  }
  container->DoItemSelectionChanged(sectionName, item);
}

void kova_SideBarListBox::Event_GotFocus() {
  // Set before the hook, so a subclass already sees the new state; the background painting reads
  // it too.
  pHasFocus = true;
  GotFocus();
}

void kova_SideBarListBox::Event_LostFocus() {
  pHasFocus = false;
  LostFocus();
}

void kova_SideBarListBox::Event_Open() {
  SetHierarchical(true);
  setFrameShape(QFrame::NoFrame);  // no focus ring
  pFontName = QStringLiteral("Lucidia Grande");
  pFontSize = 11;
  // Comes last so that a subclass can replace the font name and size set above.
  Opened();
}

bool kova_SideBarListBox::CellBackgroundPaint(QPainter& g, int row, int column) {
  return ListBox::Event_CellBackgroundPaint(g, row, column);
}

bool kova_SideBarListBox::CellTextPaint(QPainter& g, int row, int column, int x, int y) {
  return ListBox::Event_CellTextPaint(g, row, column, x, y);
}
