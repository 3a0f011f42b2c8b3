/*
 * Requests the tree's script file from the output and inserts its link; without an output it
 * throws before adding any text.
 */
#include "templates/NavTreeNode.h"

#include "pages/zobSourceDocOutput.h"
#include "platform/RuntimeException.h"

void NavTreeNode::ProcessInto(QString& out, const rbCore*, const DocSetSourceContents*, qint64, ItemInfo&,
                              zobSourceDocOutput* output, TemplateBuildServices&) const {
  if (!output) throw NilObjectException();
  output->RequestNavTree(FileName());
  out += Link();
}
