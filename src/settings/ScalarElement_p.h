#pragma once

#include "settings/XMLNode.h"
#include "settings/kova_PropertyCore.h"

#include <optional>

// The element of a scalar value: its name and, unless `content` is nullopt
// (the Booleans), one text node. The value enters the visited set.
inline std::unique_ptr<XMLNode> ScalarElement(const kova_PropertyCore& value, const QString& name,
                                              const std::optional<QString>& content,
                                              VisitedSet* visited) {
  auto element = XMLNode::NewElement(name);
  if (content) element->AppendText(*content);
  if (visited) visited->insert(&value);
  return element;
}
