/*
 * Keeps an ordered list of property values, addressed from 1, and converts it from and to an array
 * element. Plain values are wrapped in new property objects, while an object handed in is shared
 * and goes in only if the search does not find it. Searching and writing both pass a visited set
 * down through nested containers, which keeps them from following a loop endlessly.
 */
#include "settings/kova_ArrayProperty.h"

#include "platform/KillableThread.h"
#include "settings/ContainerSearch_p.h"
#include "settings/PlistXML_p.h"
#include "settings/XMLNode.h"
#include "settings/kova_BooleanProperty.h"
#include "settings/kova_DateProperty.h"
#include "settings/kova_IntegerProperty.h"
#include "settings/kova_RealProperty.h"
#include "settings/kova_StringProperty.h"

kova_ArrayProperty::kova_ArrayProperty(const XMLNode* element) {
  if (!element) return;
  for (qsizetype i = 0; i < element->ChildCount(); ++i) {
    const XMLNode& child = element->Child(i);
    // A value just built stands nowhere else, so it goes in without the
    // search of the value-object overload.
    if (PlistXML::IsValueElement(child))
      if (auto value = PlistXML::ValueFromElement(child)) pItems.push_back(std::move(value));
    yieldPoint();
  }
}

void kova_ArrayProperty::Append(bool value) { pItems.push_back(std::make_shared<kova_BooleanProperty>(value)); }

void kova_ArrayProperty::Append(const SharedDate& date) {
  pItems.push_back(std::make_shared<kova_DateProperty>(date));
}

void kova_ArrayProperty::Append(double value) { pItems.push_back(std::make_shared<kova_RealProperty>(value)); }

void kova_ArrayProperty::Append(qint64 value) {
  pItems.push_back(std::make_shared<kova_IntegerProperty>(value));
}

void kova_ArrayProperty::Append(const std::shared_ptr<kova_PropertyCore>& value) {
  // The search compares pointers and enters nested containers, so an object already held deeper
  // down is refused, while a separate object of equal value is accepted.
  if (Contains(value)) return;
  pItems.push_back(value);
}

void kova_ArrayProperty::Append(const QString& text) {
  pItems.push_back(std::make_shared<kova_StringProperty>(text));
}

std::shared_ptr<kova_PropertyCore> kova_ArrayProperty::GetItem(qint64 index) const {
  // An invalid index and an absent item both come back as null.
  return ValidIndex(index) ? pItems[index - 1] : nullptr;
}

void kova_ArrayProperty::InsertNew(qint64 index, std::shared_ptr<kova_PropertyCore> value) {
  // The index must have passed ValidIndex, as nothing is checked here. Inserting at 2 into a, b, c
  // gives a, new, b, c.
  pItems.insert(pItems.begin() + (index - 1), std::move(value));
}

void kova_ArrayProperty::Insert(qint64 index, bool value) {
  if (ValidIndex(index)) InsertNew(index, std::make_shared<kova_BooleanProperty>(value));
}

void kova_ArrayProperty::Insert(qint64 index, const SharedDate& date) {
  if (ValidIndex(index)) InsertNew(index, std::make_shared<kova_DateProperty>(date));
}

void kova_ArrayProperty::Insert(qint64 index, double value) {
  if (ValidIndex(index)) InsertNew(index, std::make_shared<kova_RealProperty>(value));
}

void kova_ArrayProperty::Insert(qint64 index, qint64 value) {
  if (ValidIndex(index)) InsertNew(index, std::make_shared<kova_IntegerProperty>(value));
}

void kova_ArrayProperty::Insert(qint64 index, const std::shared_ptr<kova_PropertyCore>& value) {
  if (ValidIndex(index) && !Contains(value)) InsertNew(index, value);
}

void kova_ArrayProperty::Insert(qint64 index, const QString& text) {
  if (ValidIndex(index)) InsertNew(index, std::make_shared<kova_StringProperty>(text));
}

void kova_ArrayProperty::Remove(qint64 index) {
  if (ValidIndex(index)) pItems.erase(pItems.begin() + (index - 1));
}

bool kova_ArrayProperty::Contains(const std::shared_ptr<kova_PropertyCore>& value,
                                  VisitedSet* visited) const {
  // The search counts from 1 just as GetItem does, so the position passes through unchanged.
  return SearchContainerItems(
      Count(), [this](qint64 i) { return GetItem(i); }, value, visited);
}

std::unique_ptr<XMLNode> kova_ArrayProperty::GetValueAsXMLElement(VisitedSet* visited,
                                                                  qint64 depth) const {
  // A call without a set starts its own, and nested values share it through the pointer.
  VisitedSet own;
  if (!visited) visited = &own;
  auto element = XMLNode::NewElement(QStringLiteral("array"));
  element->AppendText(PlistXML::kLineEnd);
  const QString tabs = PlistXML::Tabs(depth);
  for (const auto& item : pItems) {
    if (!item) continue;  // an absent item has no element
    // ScalarElement enters scalars in the set as well, so the second place of a shared object gets
    // this comment even where there is no real loop.
    if (visited->contains(item.get())) {
      element->AppendChild(XMLNode::NewComment(PlistXML::kLoopComment));
      element->AppendText(PlistXML::kLineEnd);
      continue;
    }
    // Entered before descending, so that a nested container holding this array writes the comment
    // instead of recursing. An array with nothing to write is not entered.
    visited->insert(this);
    if (auto itemElement = item->GetValueAsXMLElement(visited, depth + 1)) {
      element->AppendText(tabs);
      element->AppendChild(std::move(itemElement));
      element->AppendText(PlistXML::kLineEnd);
    }
    yieldPoint();
  }
  // The closing tag stands one tab left of the items: at depth 2 the items get two tabs and the
  // tag one, at depth 1 the tag gets none.
  element->AppendText(PlistXML::Tabs(depth - 1));
  return element;
}
