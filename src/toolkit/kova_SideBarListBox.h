#pragma once

#include "platform/CIDictionary.h"
#include "toolkit/ListBox.h"
#include "toolkit/kova_SideBarItem.h"

#include <QVector>
#include <memory>

// The sectioned list at the left of a document window. Section rows (tag 1)
// are folders showing the name in capitals; spacer rows (tag 2) separate
// them; item rows (tag 0) exist only while their section is expanded and are
// tied to their item by their place below the section row. The items of
// every section are kept in `pSectionItemsDict`, whose keys ignore case.
class kova_SideBarListBox : public ListBox {
  Q_OBJECT

 public:
  using Item = std::shared_ptr<kova_SideBarItem>;
  using Items = QVector<Item>;

  explicit kova_SideBarListBox(QWidget* parent = nullptr);

  bool AddItem(const Item& item, const QString& sectionName);
  bool AddItem(const QString& name, const QString& sectionName, const QPixmap& picture, const QVariant& data);
  bool AddSection(const QString& name);
  void AddSpacer();
  void CollapseAllSections();
  void ExpandAllSections();
  Item GetItemForRow(int row) const;
  QStringList GetItemNamesForSection(const QString& sectionName) const;
  int GetItemSectionIndexForRow(int row) const;
  int GetItemSectionIndexForSelectedItem() const;
  Items GetItemsForSection(const QString& sectionName) const;
  QString GetSectionForRow(int row) const;
  QString GetSectionForSelectedItem() const;
  int GetSectionRowForItemRow(int row) const;
  int GetSectionRowForSectionName(const QString& name) const;
  Item GetSelectedItem() const;
  void RefreshPictures();
  void RefreshSelectedItemPicture();
  void RemoveItemsForSection(const QString& sectionName);
  void RemoveSelectedItem(const QString& sectionName);
  bool SectionIsExpanded(const QString& name) const;
  void SetSectionExpanded(const QString& name, bool expanded);

  void DeleteAllRows() override;

  QString pFontName;
  int pFontSize = 0;
  bool pHasFocus = false;
  CIDictionary<Items> pSectionItemsDict;

 protected:
  // Raised to subclasses; false (and nothing) unless they answer.
  virtual bool CellBackgroundPaint(QPainter& g, int row, int column);
  virtual bool CellTextPaint(QPainter& g, int row, int column, int x, int y);
  virtual void GotFocus() {}
  virtual void LostFocus() {}
  virtual void Opened() {}

  bool Event_CellBackgroundPaint(QPainter& g, int row, int column) override;
  bool Event_CellClick(int row, int column, int x, int y, Qt::KeyboardModifiers modifiers) override;
  bool Event_CellTextPaint(QPainter& g, int row, int column, int x, int y) override;
  void Event_Change() override;
  void Event_ExpandRow(int row) override;
  void Event_GotFocus() override;
  void Event_LostFocus() override;
  void Event_Open() override;

 private:
  // The row's tag as an integer; false for a row without one (or another kind).
  bool TagOf(int row, int& tag) const;
  bool HasTag(int row, int wanted) const;
  void RebuildSection(int sectionRow);
};
