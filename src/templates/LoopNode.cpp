#include "templates/LoopNode.h"

#include "platform/KillableThread.h"
#include "platform/TextCase.h"
#include "templates/TemplateExceptions.h"

#include <QRegularExpression>
#include <cmath>

namespace {

// Moves a layout block of kind T out of the body into its field.
template <typename T>
bool TakeLayoutBlock(std::unique_ptr<TemplateNode>& node, std::unique_ptr<T>& field) {
  if (!dynamic_cast<T*>(node.get())) return false;
  if (field) throw TemplateProcessingException();
  field.reset(static_cast<T*>(node.release()));
  return true;
}

}  // namespace

LoopNode::LoopNode(const QString& startingTag, const QStringList& parts, const QString& endingTag,
                   const QString& block, const zobTemplateSet* templateSet, const QString& styleName,
                   PageStack& pageStack)
    : zoPartProcessingNode(startingTag, endingTag) {
  ExtractNames(parts);
  BuildFromTemplateText(block, templateSet, styleName, pageStack);

  for (qsizetype i = 2; i < parts.size(); ++i) {
    const QString& option = parts[i];
    if (textEquals(option, u"STAGGER"))
      pStaggerColumnData = true;
    else if (textEquals(option, u"MERGE"))
      pMergeSubElements = true;
    else if (option.size() >= 9 && textStartsWith(option, u"COLUMNS(") && option.endsWith(QLatin1Char(')')))
      pNumColumns = ColumnsValue(option.mid(8, option.size() - 9));
    yieldPoint();
  }
  if (pNumColumns < 1) pNumColumns = 1;

  for (qsizetype i = static_cast<qsizetype>(pSubnodes.size()) - 1; i >= 0; --i) {
    auto& node = pSubnodes[i];
    if (TakeLayoutBlock(node, pRowPrefixNode) || TakeLayoutBlock(node, pRowPostfixNode) ||
        TakeLayoutBlock(node, pColumnPrefixNode) || TakeLayoutBlock(node, pColumnPostfixNode))
      pSubnodes.erase(pSubnodes.begin() + i);
    yieldPoint();
  }
}

double LoopNode::LeadingNumber(const QString& text) {
  static const QRegularExpression number(QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?"));
  const QRegularExpressionMatch match = number.match(text);
  return match.hasMatch() ? match.captured(0).toDouble() : 0.0;
}

qint64 LoopNode::ColumnsValue(const QString& text) {
  const double value = LeadingNumber(text);
  // Checked before the conversion: a double beyond the range of qint64 has
  // no defined conversion.
  if (!(value < static_cast<double>(kMaxColumns))) return kMaxColumns;
  return static_cast<qint64>(std::trunc(value));
}

QList<qint64> LoopNode::BuildStaggeredItemOrder(qint64 numItems, qint64 numColumns) {
  QList<qint64> order;
  const qint64 base = static_cast<qint64>(std::trunc(double(numItems) / double(numColumns)));
  const qint64 rem = numItems % numColumns;
  const qint64 rows = rem > 0 ? base + 1 : base;
  qint64 lastColumn = numColumns - 1;
  for (qint64 row = 1; row <= rows; ++row) {
    if (row == rows && rem > 0) lastColumn = rem - 1;
    for (qint64 column = 0; column <= lastColumn; ++column) {
      qint64 number = column * base + row;
      if (column > 0 && rem > 0) number += std::min(rem, column);
      order.append(number);
      yieldPoint();
    }
    yieldPoint();
  }
  return order;
}

QString LoopNode::TestWalk() const {
  return QStringLiteral("LoopStart:") + pName + WalkSubnodes() + QStringLiteral("LoopEnd:") + pName;
}
