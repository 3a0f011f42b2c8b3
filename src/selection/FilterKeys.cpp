/*
 * Lays out the keys of the complete filter from two constant tables, one of member kinds and one
 * of element kinds. makeTabs crosses them: for an element kind with a tab it takes each member
 * kind's scopes there and keeps the rows that have some. CompleteFilterTabs holds that result for
 * the rest of the run, and CompleteFilterKeys flattens it into key texts. The code lookups use the
 * same codes, so a key put together from an item's own type and scope is spelled as in the layout.
 */
#include "selection/FilterKeys.h"

#include "model/ItemTypeCodes.h"
#include "platform/TextCase.h"

#include <array>

namespace FilterKeys {

namespace {

// The scope codes a member row of the complete filter has in one kind.
enum class Scopes { None, Public, Access, ModuleAccess };

QStringList scopeCodes(Scopes scopes) {
  // The order of the codes here becomes the order of the keys within a row. Modules have "Glob"
  // where the other kinds have "Pub", as in "zobFC_ModMethGlob".
  switch (scopes) {
    case Scopes::None: return {};
    case Scopes::Public: return {QStringLiteral("Pub")};
    case Scopes::Access: return {QStringLiteral("Pub"), QStringLiteral("Prot"), QStringLiteral("Priv")};
    case Scopes::ModuleAccess: return {QStringLiteral("Glob"), QStringLiteral("Prot"), QStringLiteral("Priv")};
  }
  return {};
}

struct MemberKind {
  const char* code;
  qint64 memberTypeCode;
  // The scopes of its keys in classes, interfaces, modules, and each of the
  // window and web kinds.
  Scopes inClasses, inInterfaces, inModules, inWindowKinds;
};

using enum Scopes;

// The rows of every tab, in this order.
constexpr std::array<MemberKind, 14> kMemberKinds{{
    {"ComProp", MemberType::ComputedProperty, Access, None, ModuleAccess, Access},
    {"ShComProp", MemberType::SharedComputedProperty, Access, None, None, Access},
    {"Const", MemberType::Constant, Access, None, ModuleAccess, Access},
    {"Del", MemberType::Delegate, Access, None, ModuleAccess, Access},
    {"Enum", MemberType::Enum, Access, None, ModuleAccess, Access},
    {"EventHand", MemberType::EventHandler, Public, None, None, Public},
    {"EventDef", MemberType::EventDefinition, Public, None, None, Public},
    {"ExtMeth", MemberType::ExternalMethod, Access, Public, ModuleAccess, None},
    {"MenHand", MemberType::MenuHandler, Public, None, None, Public},
    {"Meth", MemberType::Method, Access, Public, ModuleAccess, Access},
    {"ShMeth", MemberType::SharedMethod, Access, None, None, Access},
    {"Prop", MemberType::Property, Access, None, ModuleAccess, Access},
    {"ShProp", MemberType::SharedProperty, Access, None, None, Access},
    {"Struct", MemberType::Structure, Access, None, ModuleAccess, Access},
}};

struct ElementKind {
  const char* code;
  qint64 elementTypeCode;
};

// Menus come last: they have a kind code but no tab.
constexpr std::array<ElementKind, 9> kElementKinds{{
    {"Class", ElementType::Class},
    {"Int", ElementType::Interface},
    {"Mod", ElementType::Module},
    {"Win", ElementType::Window},
    {"CC", ElementType::ContainerControl},
    {"WP", ElementType::WebPage},
    {"WD", ElementType::WebDialog},
    {"WC", ElementType::WebContainer},
    {"Menu", ElementType::Menu},
}};

// The default stands for the five window and web kinds, so an element kind added to the table
// without a case here takes the window scopes.
Scopes scopesIn(const MemberKind& member, qint64 elementTypeCode) {
  switch (elementTypeCode) {
    case ElementType::Class: return member.inClasses;
    case ElementType::Interface: return member.inInterfaces;
    case ElementType::Module: return member.inModules;
    default: return member.inWindowKinds;
  }
}

QList<KindTab> makeTabs() {
  QList<KindTab> tabs;
  for (const ElementKind& kind : kElementKinds) {
    // The skip goes by type code, so it does not depend on the menu row being last.
    if (kind.elementTypeCode == ElementType::Menu) continue;
    KindTab tab{QString::fromLatin1(kind.code), kind.elementTypeCode, {}};
    for (const MemberKind& member : kMemberKinds) {
      const QStringList scopes = scopeCodes(scopesIn(member, kind.elementTypeCode));
      // An empty scope list drops the row: the interface tab keeps just "ExtMeth" and "Meth", each
      // with "Pub".
      if (!scopes.isEmpty()) tab.memberRows.append({QString::fromLatin1(member.code), scopes});
    }
    tabs.append(tab);
  }
  return tabs;
}

}  // namespace

QString KindCodeForElementType(qint64 elementTypeCode) {
  for (const ElementKind& kind : kElementKinds)
    if (kind.elementTypeCode == elementTypeCode) return QString::fromLatin1(kind.code);
  return QString();
}

QString ScopeCodeForScope(const QString& scope) {
  if (textEquals(scope, u"Global")) return QStringLiteral("Glob");
  if (textEquals(scope, u"Public")) return QStringLiteral("Pub");
  if (textEquals(scope, u"Protected")) return QStringLiteral("Prot");
  if (textEquals(scope, u"Private")) return QStringLiteral("Priv");
  return QString();
}

QString MemberCodeForMemberType(qint64 memberTypeCode) {
  for (const MemberKind& member : kMemberKinds)
    if (member.memberTypeCode == memberTypeCode) return QString::fromLatin1(member.code);
  return QString();
}

const QList<KindTab>& CompleteFilterTabs() {
  // Built at the first call and then kept, so the returned reference stays valid until the program
  // ends.
  static const QList<KindTab> tabs = makeTabs();
  return tabs;
}

// The count follows from the table: 37 keys for classes (the element key, 11 rows of three scopes,
// 3 rows of one), 3 for interfaces, 25 for modules and 34 for each of the five window and web
// kinds, 235 together.
QStringList CompleteFilterKeys() {
  QStringList keys;
  for (const KindTab& tab : CompleteFilterTabs()) {
    keys.append(tab.ElementKey());
    for (const MemberRow& row : tab.memberRows)
      for (const QString& scope : row.scopeCodes) keys.append(tab.MemberKey(row.memberCode, scope));
  }
  return keys;
}

}  // namespace FilterKeys
