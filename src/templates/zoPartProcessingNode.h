#pragma once

#include "templates/TemplateNode.h"

// The base of the nodes that run over the parts of an item (loops and
// sub-pages).
class zoPartProcessingNode : public NamedNode {
 protected:
  using NamedNode::NamedNode;
};
