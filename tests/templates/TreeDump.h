/*
 * Turns a parsed template tree into indented text, so that a test can compare whole trees as
 * strings. DumpTree finds a node's kind by trying one dynamic_cast after another, and the first
 * match decides the line. DumpNames writes the names of named nodes, and DumpChildren calls back
 * into DumpTree for the nodes below.
 */
#pragma once

#include "templates/ConditionalNode.h"
#include "templates/LiteralNode.h"
#include "templates/LoopNode.h"
#include "templates/SubPageNodes.h"
#include "templates/ValueNodes.h"

#include <QString>

// A stable text picture of a parsed tree: one line per node, children
// indented by two blanks, each with its kind, names and ending tag.
inline QString DumpTree(const TemplateNode& node, int depth = 0);

// Uses depth as given, so the caller raises it by one for its children. No children give an empty
// string.
inline QString DumpChildren(const TemplateNode& node, int depth) {
  QString result;
  for (const auto& child : node.Subnodes()) result += DumpTree(*child, depth);
  return result;
}

// Starts with a blank, as it is appended straight to the kind. A node with the names X and Y reads
// " X[Y]", one without a second name " X".
inline QString DumpNames(const NamedNode& node) {
  QString text = QLatin1Char(' ') + node.GetName();
  if (!node.SecondaryName().isEmpty()) text += QLatin1Char('[') + node.SecondaryName() + QLatin1Char(']');
  return text;
}

// The default for depth stands in the declaration above and may not be repeated here.
inline QString DumpTree(const TemplateNode& node, int depth) {
  const QString indent(depth * 2, QLatin1Char(' '));
  // The text goes in unescaped, so a line break inside a literal also breaks the line of the dump.
  auto literal = [&](const char* kind, const LiteralNode& n) {
    return indent + QLatin1String(kind) + QStringLiteral(" \"") + n.GetText() + QStringLiteral("\"\n");
  };
  // The four prefix and postfix kinds are LiteralNodes too, so they must be tried before
  // LiteralNode, which would otherwise match them all.
  if (auto n = dynamic_cast<const RowPrefixNode*>(&node)) return literal("RowPrefix", *n);
  if (auto n = dynamic_cast<const RowPostfixNode*>(&node)) return literal("RowPostfix", *n);
  if (auto n = dynamic_cast<const ColumnPrefixNode*>(&node)) return literal("ColumnPrefix", *n);
  if (auto n = dynamic_cast<const ColumnPostfixNode*>(&node)) return literal("ColumnPostfix", *n);
  if (auto n = dynamic_cast<const LiteralNode*>(&node)) return literal("Literal", *n);
  if (auto n = dynamic_cast<const InfoFieldNode*>(&node)) return indent + "InfoField" + DumpNames(*n) + '\n';
  if (auto n = dynamic_cast<const ItemDataNode*>(&node)) return indent + "ItemData" + DumpNames(*n) + '\n';
  if (dynamic_cast<const AnchorDestinationNode*>(&node)) return indent + "Anchor\n";
  if (auto n = dynamic_cast<const InfoNoteNode*>(&node))
    return indent + "InfoNote" + DumpNames(*n) + " / " + n->GetEndingTagText() + '\n' + DumpChildren(node, depth + 1);
  if (auto n = dynamic_cast<const ConditionalNode*>(&node)) {
    QString line = indent + "If" + DumpNames(*n);
    if (!n->ContentName().isEmpty()) line += " (" + n->ContentName() + ')';
    return line + " / " + n->GetEndingTagText() + '\n' + DumpChildren(node, depth + 1);
  }
  if (auto n = dynamic_cast<const LoopNode*>(&node)) {
    QString line = indent + "Loop" + DumpNames(*n);
    // Only what differs from a plain loop is written: one column is the default and is left out.
    if (n->NumColumns() != 1) line += " columns=" + QString::number(n->NumColumns());
    if (n->WantsStaggeredColumnData()) line += " stagger";
    if (n->MergesSubElements()) line += " merge";
    line += " / " + n->GetEndingTagText() + '\n';
    // Two blanks deeper than the loop, level with its children.
    const QString inner(depth * 2 + 2, QLatin1Char(' '));
    // Each of the four parts may be null and then has no line.
    if (n->RowPrefix()) line += inner + "row prefix \"" + n->RowPrefix()->GetText() + "\"\n";
    if (n->RowPostfix()) line += inner + "row postfix \"" + n->RowPostfix()->GetText() + "\"\n";
    if (n->ColumnPrefix()) line += inner + "column prefix \"" + n->ColumnPrefix()->GetText() + "\"\n";
    if (n->ColumnPostfix()) line += inner + "column postfix \"" + n->ColumnPostfix()->GetText() + "\"\n";
    return line + DumpChildren(node, depth + 1);
  }
  if (auto n = dynamic_cast<const NewFileNode*>(&node)) {
    QString text = indent + "NewFile" + DumpNames(*n) + '\n' + DumpChildren(node, depth + 1);
    // The page's root node gets no line of its own. At depth 0 "page:" is indented by two blanks
    // and the page's nodes by four.
    if (n->Contents()) text += indent + "  page:\n" + DumpChildren(*n->Contents(), depth + 2);
    return text;
  }
  // A kind not tried above still shows its children.
  return indent + "Node\n" + DumpChildren(node, depth + 1);
}
