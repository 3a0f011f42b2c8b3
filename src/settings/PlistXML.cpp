/*
 * Turns property list elements into typed property objects, choosing the class by element name in
 * any letter case. Arrays call back into ValueFromElement for their children, so nested values are
 * built by recursion. An element that breaks the child-count rules gives null, which the array
 * reader leaves out.
 */
#include "settings/PlistXML_p.h"

#include "platform/FrameworkText.h"
#include "settings/LenientNumber.h"
#include "settings/XMLNode.h"
#include "settings/kova_ArrayProperty.h"
#include "settings/kova_BooleanProperty.h"
#include "settings/kova_DataProperty.h"
#include "settings/kova_DateProperty.h"
#include "settings/kova_DictProperty.h"
#include "settings/kova_IntegerProperty.h"
#include "settings/kova_RealProperty.h"
#include "settings/kova_StringProperty.h"

#include <QStringList>

namespace PlistXML {

QString Tabs(qint64 depth) { return depth < 1 ? QString() : QString(depth, u'\t'); }

bool IsValueElement(const XMLNode& node) {
  static const QStringList kNames{"dict", "array", "string", "integer", "real",
                                  "data", "date",  "true",   "false"};
  return node.IsElement() && kNames.contains(node.Name().toLower());
}

std::shared_ptr<kova_PropertyCore> ValueFromElement(const XMLNode& element) {
  const QString name = element.Name().toLower();
  const qsizetype children = element.ChildCount();
  // An element without children reads as the empty text, so an empty integer gives 0 whereas an
  // empty date gives null.
  const QString text = children == 1 ? element.Child(0).Value() : QString();

  if (name == u"dict") return std::make_shared<kova_DictProperty>(&element);
  if (name == u"array") return std::make_shared<kova_ArrayProperty>(&element);
  if (name == u"true") return std::make_shared<kova_BooleanProperty>(true);
  if (name == u"false") return std::make_shared<kova_BooleanProperty>(false);
  if (name == u"date")
    return children == 1 ? std::make_shared<kova_DateProperty>(text) : nullptr;
  // Text split by a comment makes three child nodes and so no value. Containers and Booleans have
  // returned above, so their child count does not matter.
  if (children > 1) return nullptr;
  if (name == u"string") return std::make_shared<kova_StringProperty>(text);
  if (name == u"integer") return std::make_shared<kova_IntegerProperty>(LenientInteger(text));
  if (name == u"real") return std::make_shared<kova_RealProperty>(Val(text));
  if (name == u"data") return std::make_shared<kova_DataProperty>(text.toUtf8(), true);
  return nullptr;
}

}  // namespace PlistXML
