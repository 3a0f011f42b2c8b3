#pragma once

#include "elementsetlist/ElementSetRowTags.h"
#include "toolkit/ListBox.h"

#include <QHash>
#include <QSet>
#include <QStringList>
#include <functional>
#include <memory>

class zobElementSet;

// The hierarchical three-column list of one element set: a group row per
// element kind, under it a row per element, under an element a group row
// per member kind and under that a row per member; optionally the
// information row with the source's info-module pages first. Rows below a
// group exist only while it is open. The list remembers which groups,
// elements and member groups were opened, keyed by group tag and element row
// id, so a reload or another set shown in the same list opens them again.
//
// Rows carry their meaning in tags (ElementSetRowTags): a group row its kind
// tag, an element row its element, a member-kind group row its tag with the
// element in its first cell, a member row its member with the element in its
// first cell, the information row the text "zob_Info".
class zobElementSetListBox : public ListBox {
  Q_OBJECT

 public:
  // Asked while an element row is painted: whether the other list of a pair
  // holds that element (kind code, row id). Unset answers False.
  using OtherListTypeHasElementHandler = std::function<bool(zobElementSetListBox*, qint64, qint64)>;

  explicit zobElementSetListBox(QWidget* parent = nullptr);
  ~zobElementSetListBox() override;

  void SetOtherListTypeHasElement(OtherListTypeHasElementHandler handler) { otherListHandler = std::move(handler); }

  // --- forwarding to the set; rows are not touched. Without a set they
  // raise NilObjectException. ---
  void AddElement(const ElementRef& element, bool sorted);
  void AddSubElement(const ElementRef& element, const rbSubElementRef& member, bool sortedMembers,
                     bool sortedElements);
  ElementVector GetElements(qint64 typeCode) const;
  ElementRef GetElementWithDBID(qint64 typeCode, qint64 id) const;
  bool HasElement(qint64 typeCode, qint64 id) const;
  // Also forgets the element's remembered open states.
  void RemoveElement(qint64 typeCode, qint64 id);
  void RemoveSubElement(qint64 typeCode, qint64 elementID, qint64 memberTypeCode, qint64 memberID,
                        bool removeEmptied);

  // --- rows ---
  void AddElementRows(qint64 typeCode);
  void AddElementTypeRow(qint64 typeCode);
  void AddSubElementRows(const ElementRef& element, qint64 memberTypeCode);
  void AddSubElementTypeRow(const ElementRef& element, qint64 memberTypeCode);
  void AddZOBInfoRows();
  void Reload();
  void Setup(const std::shared_ptr<zobElementSet>& set, bool wantsFolders, bool wantsZOBInfo);

  // Sets the row collapsed from code. A row that is no folder (an element
  // emptied of its members) cannot collapse, yet the list forgets its
  // remembered state all the same, as for any collapsed row.
  void CollapseRowFromCode(int row);

  // --- remembered open states ---
  bool IsSubElementTypeRowExpanded(qint64 elementID, const QString& tag) const;
  void SetSubElementTypeRowExpanded(qint64 elementID, const QString& tag, bool open);
  const QStringList& ElementTypeRowsExpanded() const { return pElementTypeRowsExpanded; }
  bool IsElementRowExpanded(qint64 elementID) const { return pElementRowsExpanded.contains(elementID); }
  // Whether any remembered state mentions the element's row id.
  bool RemembersElement(qint64 elementID) const {
    return pElementRowsExpanded.contains(elementID) || pSubElementTypeRowsExpanded.contains(elementID);
  }

  std::shared_ptr<zobElementSet> Source() const { return pSource; }

  // The kind code of a group tag, compared without regard to case; 0 for
  // any other text.
  static qint64 GetElementTypeFromObjectTypeTag(const QString& tag);
  static qint64 GetSubElementTypeFromObjectTypeTag(const QString& tag);

  // The text the signature box shows for a member's signature.
  static QString SignatureBoxText(const QString& signature);

 protected:
  bool Event_CellTextPaint(QPainter& g, int row, int column, int x, int y) override;
  void Event_CollapseRow(int row) override;
  void Event_DoubleClick() override;
  void Event_ExpandRow(int row) override;
  void Event_Open() override;

 private:
  void TakeThreeColumnForm();
  zobElementSet& Set() const;
  bool AskOtherListTypeHasElement(qint64 typeCode, qint64 id);

  // Element row id -> the element; only the keys are consulted.
  QHash<qint64, ElementRef> pElementRowsExpanded;
  QStringList pElementTypeRowsExpanded;
  std::shared_ptr<zobElementSet> pSource;
  // Element row id -> the member-kind tags opened under it, folded.
  QHash<qint64, QSet<QString>> pSubElementTypeRowsExpanded;
  bool pWantsFolders = false;
  bool pWantsZOBInfo = false;
  OtherListTypeHasElementHandler otherListHandler;
};
