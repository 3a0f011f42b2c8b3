#include "settings/kova_DictProperty.h"

#include "platform/KillableThread.h"
#include "settings/ContainerSearch_p.h"
#include "settings/PlistXML_p.h"
#include "settings/XMLNode.h"
#include "settings/kova_BooleanProperty.h"
#include "settings/kova_DateProperty.h"
#include "settings/kova_IntegerProperty.h"
#include "settings/kova_RealProperty.h"
#include "settings/kova_StringProperty.h"

// A "key" element with exactly one child node names the value of the first
// value element after it; nodes in between that are no value element (other
// keys among them) are passed over. A key whose value gives nothing, or that
// no value element follows, is dropped. Everything else is passed over.
kova_DictProperty::kova_DictProperty(const XMLNode* element) {
  if (!element) return;
  const qsizetype count = element->ChildCount();
  qsizetype i = 0;
  while (i < count) {
    const XMLNode& node = element->Child(i);
    ++i;
    if (!node.IsElement() || node.Name().toLower() != u"key" || node.ChildCount() != 1) continue;
    const QString key = node.Child(0).Value();
    while (i < count && !PlistXML::IsValueElement(element->Child(i))) ++i;
    if (i == count) break;
    // A value just built stands nowhere else, so it goes in without the
    // search of the value-object overload.
    if (auto value = PlistXML::ValueFromElement(element->Child(i))) pChildren.insert(key, std::move(value));
    ++i;
    yieldPoint();
  }
}

void kova_DictProperty::Add(const QString& key, bool value) {
  pChildren.insert(key, std::make_shared<kova_BooleanProperty>(value));
}

void kova_DictProperty::Add(const QString& key, const SharedDate& date) {
  pChildren.insert(key, std::make_shared<kova_DateProperty>(date));
}

void kova_DictProperty::Add(const QString& key, double value) {
  pChildren.insert(key, std::make_shared<kova_RealProperty>(value));
}

void kova_DictProperty::Add(const QString& key, qint64 value) {
  pChildren.insert(key, std::make_shared<kova_IntegerProperty>(value));
}

void kova_DictProperty::Add(const QString& key, const std::shared_ptr<kova_PropertyCore>& value) {
  if (Contains(value)) return;
  pChildren.insert(key, value);
}

void kova_DictProperty::Add(const QString& key, const QString& text) {
  pChildren.insert(key, std::make_shared<kova_StringProperty>(text));
}

std::shared_ptr<kova_PropertyCore> kova_DictProperty::GetItem(qint64 index) const {
  return ValidIndex(index) ? pChildren.valueAt(index - 1) : nullptr;
}

std::shared_ptr<kova_PropertyCore> kova_DictProperty::GetItem(const QString& key) const {
  return pChildren.value(key);
}

QString kova_DictProperty::GetItemAsString(qint64 index) const {
  const auto value = GetItem(index);
  return value ? value->GetValueAsString() : QString();
}

QString kova_DictProperty::GetItemAsString(const QString& key) const {
  const auto value = GetItem(key);
  return value ? value->GetValueAsString() : QString();
}

QString kova_DictProperty::GetKey(qint64 index) const {
  return ValidIndex(index) ? pChildren.keyAt(index - 1) : QString();
}

bool kova_DictProperty::Contains(const std::shared_ptr<kova_PropertyCore>& value,
                                 VisitedSet* visited) const {
  return SearchContainerItems(
      Count(), [this](qint64 i) { return GetItem(i); }, value, visited);
}

// Each entry is its key element and its value element, each on a line of
// `depth` tabs. A value met before in this write (a loop, or an object held
// twice) is written as the loop comment alone.
std::unique_ptr<XMLNode> kova_DictProperty::GetValueAsXMLElement(VisitedSet* visited,
                                                                 qint64 depth) const {
  VisitedSet own;
  if (!visited) visited = &own;
  auto element = XMLNode::NewElement(QStringLiteral("dict"));
  element->AppendText(PlistXML::kLineEnd);
  const QString tabs = PlistXML::Tabs(depth);
  for (qsizetype i = 0; i < pChildren.count(); ++i) {
    const auto& value = pChildren.valueAt(i);
    if (!value) continue;  // an absent value has no element
    if (visited->contains(value.get())) {
      element->AppendChild(XMLNode::NewComment(PlistXML::kLoopComment));
      element->AppendText(PlistXML::kLineEnd);
      continue;
    }
    visited->insert(this);
    auto valueElement = value->GetValueAsXMLElement(visited, depth + 1);
    if (!valueElement) continue;
    auto keyElement = XMLNode::NewElement(QStringLiteral("key"));
    keyElement->AppendText(pChildren.keyAt(i));
    element->AppendText(tabs);
    element->AppendChild(std::move(keyElement));
    element->AppendText(PlistXML::kLineEnd + tabs);
    element->AppendChild(std::move(valueElement));
    element->AppendText(PlistXML::kLineEnd);
    yieldPoint();
  }
  element->AppendText(PlistXML::Tabs(depth - 1));
  return element;
}
