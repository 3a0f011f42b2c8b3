#pragma once

#include "templates/LiteralNode.h"
#include "templates/zoPartProcessingNode.h"

// LOOP: its body repeated once per item of a list, laid out in rows of
// columns framed by the four optional layout blocks.
class LoopNode : public zoPartProcessingNode {
 public:
  // COLUMNS(n) above this is taken as this, so a typo cannot fill a page
  // with millions of empty cells.
  static constexpr qint64 kMaxColumns = 1000;

  LoopNode(const QString& startingTag, const QStringList& parts, const QString& endingTag, const QString& block,
           const zobTemplateSet* templateSet, const QString& styleName, PageStack& pageStack);

  qint64 NumColumns() const { return pNumColumns; }
  bool WantsStaggeredColumnData() const { return pStaggerColumnData; }
  bool MergesSubElements() const { return pMergeSubElements; }
  const RowPrefixNode* RowPrefix() const { return pRowPrefixNode.get(); }
  const RowPostfixNode* RowPostfix() const { return pRowPostfixNode.get(); }
  const ColumnPrefixNode* ColumnPrefix() const { return pColumnPrefixNode.get(); }
  const ColumnPostfixNode* ColumnPostfix() const { return pColumnPostfixNode.get(); }

  // Item numbers (from 1) read row by row when the items run down the columns.
  static QList<qint64> BuildStaggeredItemOrder(qint64 numItems, qint64 numColumns);
  // The column count of a COLUMNS( ) argument: a leading decimal number
  // truncated toward zero, 0 when there is none, at most kMaxColumns.
  static qint64 ColumnsValue(const QString& text);
  // The decimal number at the start of a text (fractions and exponent
  // allowed), 0 when it begins with none.
  static double LeadingNumber(const QString& text);

  QString TestWalk() const override;

 private:
  std::unique_ptr<ColumnPostfixNode> pColumnPostfixNode;
  std::unique_ptr<ColumnPrefixNode> pColumnPrefixNode;
  bool pMergeSubElements = false;
  qint64 pNumColumns = 1;
  std::unique_ptr<RowPostfixNode> pRowPostfixNode;
  std::unique_ptr<RowPrefixNode> pRowPrefixNode;
  bool pStaggerColumnData = false;
};
