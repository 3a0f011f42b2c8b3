#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>

// The component keys of filters: "zobFC_" and a kind code decide about the
// elements of a kind; "zobFC_", a kind code, a member code and a scope code
// (nothing between them) decide about the members of that kind and scope in
// elements of that kind, as "zobFC_ClassMethPub" for the public methods of
// classes. The filter panel names each popup after its key with "pop_" in
// place of "zobFC_".
//
// The complete filter, the one the filter panel saves, is laid out here
// once: tab by tab, the kind's element key and then its member keys.
namespace FilterKeys {

inline const QString kKeyPrefix = QStringLiteral("zobFC_");
inline const QString kPopupPrefix = QStringLiteral("pop_");

// The kind code of an element type code: "Class", "Int", "Mod", "Win",
// "Menu", "CC", "WP", "WD", "WC"; empty for folders (7) and any other code.
// Menus have no element key of their own; their code only starts member keys.
QString KindCodeForElementType(qint64 elementTypeCode);

// The scope code of a member's scope text ("Global" "Glob", "Public" "Pub",
// "Protected" "Prot", "Private" "Priv"), compared without regard to case;
// empty for an empty text and for any other text.
QString ScopeCodeForScope(const QString& scope);

// The member code of a member type code ("Meth" for methods ...); empty for
// notes (7) and any other code.
QString MemberCodeForMemberType(qint64 memberTypeCode);

// One row of a tab: a member code and the scope codes it has keys for.
struct MemberRow {
  QString memberCode;
  QStringList scopeCodes;
};

// One tab of the filter panel: an element kind of the complete filter.
struct KindTab {
  QString kindCode;
  qint64 elementTypeCode;
  QList<MemberRow> memberRows;  // rows without scope codes are left out

  QString ElementKey() const { return kKeyPrefix + kindCode; }
  QString MemberKey(const QString& memberCode, const QString& scopeCode) const {
    return kKeyPrefix + kindCode + memberCode + scopeCode;
  }
};

// The eight tabs: classes, interfaces, modules, windows, container
// controls, web pages, web dialogs, web containers.
const QList<KindTab>& CompleteFilterTabs();

// Every key of the complete filter (235), tab by tab: the element key, then
// the member keys row by row.
QStringList CompleteFilterKeys();

}  // namespace FilterKeys
