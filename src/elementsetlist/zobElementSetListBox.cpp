/*
 * Shows a shared element set as a tree whose rows are made only when the row above them opens.
 * Reload lays down the group rows; opening one runs Event_ExpandRow, which reads the row's tag and
 * adds the rows below it. That hook and Event_CollapseRow also record what is open, and the row
 * builders consult those records to open rows again, so a tag must be on its row before the row is
 * opened. The tags hold references to the set's objects, which the destructor gathers and hands to
 * a background release.
 */
#include "elementsetlist/zobElementSetListBox.h"

#include "app/AppResources.h"
#include "elements/rbClass.h"
#include "elements/rbContainerControl.h"
#include "elements/rbInterface.h"
#include "elements/rbModule.h"
#include "elements/rbWebContainer.h"
#include "elements/rbWebDialog.h"
#include "elements/rbWebPage.h"
#include "elements/rbWindow.h"
#include "platform/BackgroundRelease.h"
#include "platform/Guard.h"
#include "platform/KillableThread.h"
#include "platform/MessageBoxes.h"
#include "platform/RuntimeException.h"
#include "platform/TextCase.h"

#include <QPainter>
#include <array>

using namespace ElementSetRowTags;

namespace {

const QString kInfoTag = QStringLiteral("zob_Info");

// Element kinds in the order of their group rows; folders come last, and
// only when wanted.
constexpr std::array<qint64, 8> kElementKindOrder = {1, 2, 3, 4, 6, 8, 9, 10};
constexpr qint64 kFolderKind = 7;

// A tag's place, counted from 1, is the kind's code: "CLs" is 1 and "WPs" is 8. Moving an entry
// would shift the codes away from kElementKindOrder and kFolderKind. "MNs", code 5, has no place
// in kElementKindOrder, so Reload makes no group row for it.
const QStringList& ElementKindTags() {
  static const QStringList tags = {"CLs", "INs", "MOs", "WIs", "MNs", "CCs", "FLs", "WPs", "WDs", "WCs"};
  return tags;
}

// Numbered by place like the element tags, so "MTs" is 4 and "ENs" 15; MemberKindOrder lists these
// codes. No tag here equals an element tag, even without regard to case, so Event_ExpandRow can
// tell the two sorts of group row apart by text alone.
const QStringList& MemberKindTags() {
  static const QStringList tags = {"COs", "EVs", "MHs", "MTs", "EDs", "PRs", "NTs", "EMs",
                                   "SMs", "DDs", "CPs", "XPs", "SPs", "STs", "ENs"};
  return tags;
}

// The member-kind group rows of an element, by its class; notes are in no
// order, and a folder has none.
QList<qint64> MemberKindOrder(const rbElementCore* element) {
  static const QList<qint64> kClassOrder = {1, 10, 2, 5, 15, 8, 3, 4, 9, 6, 11, 13, 12, 14};
  static const QList<qint64> kInterfaceOrder = {4};
  static const QList<qint64> kModuleOrder = {1, 10, 15, 8, 4, 6, 11, 14};
  static const QList<qint64> kWindowOrder = {1, 10, 2, 5, 15, 3, 4, 9, 6, 11, 13, 12, 14};
  if (dynamic_cast<const rbClass*>(element)) return kClassOrder;
  if (dynamic_cast<const rbInterface*>(element)) return kInterfaceOrder;
  if (dynamic_cast<const rbModule*>(element)) return kModuleOrder;
  if (dynamic_cast<const rbWindow*>(element) || dynamic_cast<const rbContainerControl*>(element))
    return kWindowOrder;
  if (dynamic_cast<const rbWebPage*>(element) || dynamic_cast<const rbWebDialog*>(element) ||
      dynamic_cast<const rbWebContainer*>(element))
    return kClassOrder;
  return {};
}

// Counts from 1 so that 0 can mean absent and, for the fixed tag lists, so that the result is the
// kind code itself. Case is ignored: "mos" finds "MOs" at index 2 and gives 3. A caller that needs
// a list index must take 1 off, as Event_CollapseRow does.
qint64 IndexOfTag(const QStringList& tags, const QString& tag) {
  for (qsizetype i = 0; i < tags.size(); ++i)
    if (textEquals(tags[i], tag)) return i + 1;
  return 0;
}

}  // namespace

zobElementSetListBox::zobElementSetListBox(QWidget* parent) : ListBox(parent) {
  TakeThreeColumnForm();
}

// A source's set is tens of thousands of objects: whatever the list holds
// of it is freed on a thread of its own, so the window goes on at once.
zobElementSetListBox::~zobElementSetListBox() {
  struct Held {
    std::shared_ptr<zobElementSet> set;
    QHash<qint64, ElementRef> expanded;
    QList<QVariant> tags;
  };
  auto held = std::make_unique<Held>(Held{std::move(pSource), std::move(pElementRowsExpanded), {}});
  held->tags.reserve(RowCount() * 2);
  for (int row = 0; row < RowCount(); ++row) {
    if (const QVariant tag = RowTag(row); tag.isValid()) {
      // The bundle gets its copy before the row's tag is emptied, so emptying the row does not
      // drop the last reference on this thread.
      held->tags << tag;
      SetRowTag(row, QVariant());
    }
    if (const QVariant tag = CellTag(row, 0); tag.isValid()) {
      held->tags << tag;
      SetCellTag(row, 0, QVariant());
    }
  }
  BackgroundRelease::Release(std::move(held));
}

void zobElementSetListBox::TakeThreeColumnForm() {
  SetHierarchical(true);
  SetColumnCount(3);
  SetColumnWidths(QStringLiteral("*,22,22"));
}

// The host sees neither this hook nor the painting, opening, closing and
// double-click hooks: the list answers them itself.
void zobElementSetListBox::Event_Open() { TakeThreeColumnForm(); }

// Turns a missing set into an exception for the forwarding methods. AddElementTypeRow and
// AddElementRows test pSource themselves and return without adding rows, so Reload works on a list
// with no set.
zobElementSet& zobElementSetListBox::Set() const {
  if (!pSource) throw NilObjectException();
  return *pSource;
}

// ---- forwarding

void zobElementSetListBox::AddElement(const ElementRef& element, bool sorted) { Set().AddElement(element, sorted); }

void zobElementSetListBox::AddSubElement(const ElementRef& element, const rbSubElementRef& member, bool sortedMembers,
                                         bool sortedElements) {
  Set().AddSubElement(element.get(), member, sortedMembers, sortedElements);
}

ElementVector zobElementSetListBox::GetElements(qint64 typeCode) const { return Set().GetElements(typeCode); }

ElementRef zobElementSetListBox::GetElementWithDBID(qint64 typeCode, qint64 id) const {
  return Set().GetElementWithDBID(typeCode, id);
}

bool zobElementSetListBox::HasElement(qint64 typeCode, qint64 id) const { return Set().HasElement(typeCode, id); }

void zobElementSetListBox::RemoveElement(qint64 typeCode, qint64 id) {
  Set().RemoveElement(typeCode, id);
  // Both records are keyed by row id alone, whatever the kind code. The kind's group keeps its
  // open state, even if this was its last element.
  pElementRowsExpanded.remove(id);
  pSubElementTypeRowsExpanded.remove(id);
}

void zobElementSetListBox::RemoveSubElement(qint64 typeCode, qint64 elementID, qint64 memberTypeCode, qint64 memberID,
                                            bool removeEmptied) {
  Set().RemoveSubElement(typeCode, elementID, memberTypeCode, memberID, removeEmptied);
}

// ---- rows

void zobElementSetListBox::Setup(const std::shared_ptr<zobElementSet>& set, bool wantsFolders, bool wantsZOBInfo) {
  pSource = set;
  pWantsFolders = wantsFolders;
  pWantsZOBInfo = wantsZOBInfo;
  Reload();
}

void zobElementSetListBox::Reload() {
  DeleteAllRows();
  if (pWantsZOBInfo) {
    AddFolder(kInfoTag);
    SetRowTag(LastIndex(), kInfoTag);
  }
  for (qint64 kind : kElementKindOrder) AddElementTypeRow(kind);
  if (pWantsFolders) AddElementTypeRow(kFolderKind);
}

void zobElementSetListBox::AddElementTypeRow(qint64 typeCode) {
  // A kind with no elements gets no group row, but its tag stays in pElementTypeRowsExpanded, so
  // the group opens again once a later reload finds elements of that kind.
  if (!pSource || pSource->CountElements(typeCode) < 1) return;
  const QString name = rbElementCore::GetElementTypeName(typeCode, true);
  const QString tag = rbElementCore::GetElementTypeTag(typeCode, true, QString());
  if (name.isEmpty() || tag.isEmpty()) return;
  AddFolder(name);
  const int row = LastIndex();
  SetRowTag(row, tag);
  // Opening runs the expand hook at once, so the remembered rows below come
  // before the next kind's group row.
  if (IndexOfTag(pElementTypeRowsExpanded, tag) > 0) SetExpanded(row, true);
}

void zobElementSetListBox::AddElementRows(qint64 typeCode) {
  if (!pSource) return;
  const qint64 count = pSource->CountElements(typeCode);
  for (qint64 index = 1; index <= count; ++index) {
    const ElementRef element = pSource->GetElement(typeCode, index);
    if (!element) continue;
    // An element without members becomes a plain row that cannot open. Its remembered state is
    // neither applied nor dropped here; CollapseRowFromCode can make the list forget it.
    if (element->CountSubElements() < 1) {
      AddRow({element->GetFullName(), QStringLiteral(" "), QStringLiteral(" ")});
      SetRowTag(LastIndex(), ElementTag(element));
    } else {
      AddFolder(element->GetFullName());
      const int row = LastIndex();
      SetCell(row, 1, QStringLiteral(" "));
      SetCell(row, 2, QStringLiteral(" "));
      SetRowTag(row, ElementTag(element));
      // The look-up is by id, so an element of a newly shown set opens if the earlier set's
      // element with that id was open.
      if (pElementRowsExpanded.contains(element->GetDBID())) SetExpanded(row, true);
    }
    yieldPoint();
  }
}

void zobElementSetListBox::AddSubElementTypeRow(const ElementRef& element, qint64 memberTypeCode) {
  if (!pSource || !element) return;
  const QString tag = rbSubElement::GetTypeTag(memberTypeCode, true, QString());
  if (tag.isEmpty()) return;
  if (element->CountSubElements(memberTypeCode) == 0) {
    // A kind the element no longer has is forgotten.
    SetSubElementTypeRowExpanded(element->GetDBID(), tag, false);
    return;
  }
  const QString name = rbSubElement::GetSubElementTypeName(memberTypeCode, true);
  if (name.isEmpty()) return;
  AddFolder(name);
  const int row = LastIndex();
  SetRowTag(row, tag);
  // Both tags must be in place before SetExpanded: the row tag tells the expand hook which member
  // kind to list, the first cell's tag tells it whose members.
  SetCellTag(row, 0, ElementTag(element));
  if (IsSubElementTypeRowExpanded(element->GetDBID(), tag)) SetExpanded(row, true);
}

void zobElementSetListBox::AddSubElementRows(const ElementRef& element, qint64 memberTypeCode) {
  if (!element) return;
  const qint64 count = element->CountSubElements(memberTypeCode);
  for (qint64 index = 1; index <= count; ++index) {
    const rbSubElementRef member = element->GetSubElement(memberTypeCode, index);
    if (!member) continue;
    // A member without a name gets no row, so a group can show fewer rows than CountSubElements
    // reports.
    const QString name = member->GetName();
    if (name.isEmpty()) continue;
    AddRow({name});
    SetRowTag(LastIndex(), MemberTag(member));
    SetCellTag(LastIndex(), 0, ElementTag(element));
    yieldPoint();
  }
}

void zobElementSetListBox::AddZOBInfoRows() {
  if (!pSource) return;
  const qint64 count = pSource->CountInfoModuleDocs();
  for (qint64 index = 1; index <= count; ++index) {
    const std::optional<zobInfoModuleDoc> doc = pSource->GetInfoModuleDoc(index);
    if (doc) AddRow({doc->TypeName() + QStringLiteral(" : ") + doc->Name()});
    yieldPoint();
  }
}

void zobElementSetListBox::CollapseRowFromCode(int row) {
  if (row < 0 || row >= RowCount()) return;
  if (RowIsFolder(row)) {
    SetExpanded(row, false);
    return;
  }
  Guard::Run([&] { Event_CollapseRow(row); });
}

// ---- remembered open states

bool zobElementSetListBox::IsSubElementTypeRowExpanded(qint64 elementID, const QString& tag) const {
  const auto found = pSubElementTypeRowsExpanded.constFind(elementID);
  return found != pSubElementTypeRowsExpanded.constEnd() && found->contains(textKey(tag));
}

// Keeps one set of folded tags per element id. If only "MTs" was open for id 12, closing it leaves
// an empty set: IsSubElementTypeRowExpanded then answers false, while RemembersElement still
// answers true until RemoveElement drops the entry.
void zobElementSetListBox::SetSubElementTypeRowExpanded(qint64 elementID, const QString& tag, bool open) {
  const auto found = pSubElementTypeRowsExpanded.find(elementID);
  if (found != pSubElementTypeRowsExpanded.end()) {
    // An inner set left empty stays.
    if (open) found->insert(textKey(tag));
    else found->remove(textKey(tag));
  } else if (open) {
    pSubElementTypeRowsExpanded.insert(elementID, QSet<QString>{textKey(tag)});
  }
}

qint64 zobElementSetListBox::GetElementTypeFromObjectTypeTag(const QString& tag) {
  return IndexOfTag(ElementKindTags(), tag);
}

qint64 zobElementSetListBox::GetSubElementTypeFromObjectTypeTag(const QString& tag) {
  return IndexOfTag(MemberKindTags(), tag);
}

// ---- hooks

void zobElementSetListBox::Event_ExpandRow(int row) {
  if (!pSource) return;
  const QVariant tag = RowTag(row);
  if (!tag.isValid()) return;
  if (IsTextTag(tag)) {
    const QString text = tag.toString();
    const ElementRef element = ElementOfTag(CellTag(row, 0));
    if (const qint64 kind = GetElementTypeFromObjectTypeTag(text); kind > 0) {
      if (!pWantsFolders && kind == kFolderKind) return;
      AddElementRows(kind);
      // When AddElementTypeRow reopens a group, its tag is already remembered. The test keeps the
      // tag from being listed twice, so the single removal in Event_CollapseRow is enough.
      if (IndexOfTag(pElementTypeRowsExpanded, text) == 0) pElementTypeRowsExpanded.append(text);
    } else if (const qint64 memberKind = GetSubElementTypeFromObjectTypeTag(text); memberKind > 0) {
      AddSubElementRows(element, memberKind);
      if (element) SetSubElementTypeRowExpanded(element->GetDBID(), text, true);
    } else if (textEquals(text, kInfoTag)) {
      // Nothing is recorded for this row, so Reload does not open it again.
      AddZOBInfoRows();
    }
    return;
  }
  if (const ElementRef element = ElementOfTag(tag)) {
    // Inserting replaces an element kept under the same id, so after a change of set the hash lets
    // go of the earlier set's object.
    pElementRowsExpanded.insert(element->GetDBID(), element);
    for (qint64 memberKind : MemberKindOrder(element.get())) AddSubElementTypeRow(element, memberKind);
  }
}

void zobElementSetListBox::Event_CollapseRow(int row) {
  const QVariant tag = RowTag(row);
  if (IsTextTag(tag)) {
    const QString text = tag.toString();
    if (const qint64 at = IndexOfTag(pElementTypeRowsExpanded, text); at > 0) {
      pElementTypeRowsExpanded.removeAt(at - 1);
    } else if (GetSubElementTypeFromObjectTypeTag(text) > 0) {
      if (const ElementRef element = ElementOfTag(CellTag(row, 0)))
        SetSubElementTypeRowExpanded(element->GetDBID(), text, false);
    }
    return;
  }
  // Only the element's own record goes. This hook leaves the tags of its member groups remembered,
  // and AddSubElementTypeRow uses them when the element is opened again.
  if (const ElementRef element = ElementOfTag(tag)) pElementRowsExpanded.remove(element->GetDBID());
}

bool zobElementSetListBox::AskOtherListTypeHasElement(qint64 typeCode, qint64 id) {
  return otherListHandler ? otherListHandler(this, typeCode, id) : false;
}

bool zobElementSetListBox::Event_CellTextPaint(QPainter& g, int row, int column, int, int) {
  if (row < 0 || row > RowCount() - 1) return false;
  // Only elements with member lists are drawn on; folders get nothing.
  const ElementRef element = ElementOfTag(RowTag(row));
  if (!element || !dynamic_cast<const rbElement*>(element.get())) return false;
  g.save();
  g.setPen(QColor(0xE5, 0xE5, 0xE5));
  g.drawLine(0, 0, ColumnWidth(column), 0);
  g.restore();
  // Asked for each painted cell of such a row, whichever the column, so the handler should answer
  // quickly.
  const bool onBothSides = AskOtherListTypeHasElement(element->GetTypeID(), element->GetDBID());
  if (onBothSides && column == 1) g.drawPixmap(0, 0, AppResources::icon_contrast_high_rotated());
  if (element->pOnlyMatchedBySubelement && column == 2) g.drawPixmap(0, 0, AppResources::icon_sitemap_color());
  return false;
}

// Spreads out a signature for reading. "Add(a:Integer,b:String):Boolean" first becomes "Add(
// a:Integer, b:String):Boolean" and then "Add( a:Integer, b:String ) as Boolean". One that ends in
// a colon loses it instead: "Clear():" gives "Clear( )".
QString zobElementSetListBox::SignatureBoxText(const QString& signature) {
  QString text = signature;
  text.replace(u'(', QStringLiteral("( "));
  text.replace(u',', QStringLiteral(", "));
  // Tested first, since the replacement below would turn a final "):" into " ) as " with no type
  // after it.
  if (text.endsWith(u':')) text.chop(1);
  else text.replace(QStringLiteral("):"), QStringLiteral(" ) as "));
  return text;
}

void zobElementSetListBox::Event_DoubleClick() {
  const int row = ListIndex();
  if (row >= 0) {
    if (const rbSubElementRef member = MemberOfTag(RowTag(row)))
      MessageBoxes::current().ShowMessage(SignatureBoxText(member->GetSignature()));
  }
}
