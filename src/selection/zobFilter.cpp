/*
 * Keeps a filter's components in a dictionary that ignores letter case in its keys, and decides
 * from it which elements and members are taken. Components come in from stored rows, from popups
 * or by direct calls, and go out again as rows under the filter's row id. The two matching methods
 * join a prefix with kind, member and scope codes into a key and leave the verdict to takes(),
 * which refuses whatever has no key. The key is the sole link between popup, stored row and match,
 * so all three must spell it alike.
 */
#include "selection/zobFilter.h"

#include "platform/sqlite/SQLiteDatabase.h"
#include "model/ItemTypeCodes.h"
#include "model/rbElementCore.h"
#include "model/rbSubElement.h"
#include "platform/KillableThread.h"
#include "platform/PopupMenu.h"
#include "platform/TextCase.h"
#include "selection/FilterKeys.h"
#include "selection/SelectionExceptions.h"

#include <algorithm>

zobFilter::zobFilter(qint64 id, const QString& name) : pDBID(id), pName(name) {}

zobFilter::zobFilter(SQLiteDatabase* db, RowSet* row) {
  if (db == nullptr || row == nullptr) throw BadParametersException();
  pDBID = row->Int64Column("id");
  pName = row->TextColumn("name");
  // In row order, so that of two keys differing only in case the later row's
  // value stands.
  RowSetRef settings =
      db->SQLSelect("SELECT * FROM filterSettings WHERE filterID=" + QString::number(pDBID) + " ORDER BY id");
  // Raising here keeps a filter with missing components from existing; it would silently refuse
  // items.
  if (!settings || db->Error()) throw DatabaseOperationFailedException(db->ErrorMessage());
  for (; !settings->AtEnd(); settings->MoveNext()) {
    // Inserted directly, since AddComponent would raise on a second key that differs only in case.
    pFilterComponents.insert(settings->TextColumn("name"), settings->Int64Column("value"));
    yieldPoint();
  }
}

void zobFilter::AddComponent(const QString& key, qint64 value) {
  if (pFilterComponents.hasKey(key)) throw DuplicateFilterComponentException();
  pFilterComponents.insert(key, value);
}

qint64 zobFilter::FilterValueOf(const PopupMenu& popup) {
  const qint64 row = popup.SelectedIndex();
  return row >= kAll && row <= kNone ? row : qint64(kAll);
}

QString zobFilter::keyForPopupName(const QString& popupName) {
  if (!textStartsWith(popupName, FilterKeys::kPopupPrefix)) throw UnexpectedControlNameException();
  // The prefix is cut by length, so "pop_X" and "POP_X" both give "zobFC_X".
  return FilterKeys::kKeyPrefix + popupName.mid(FilterKeys::kPopupPrefix.size());
}

void zobFilter::AddComponentFromPopup(const PopupMenu& popup) {
  AddComponent(keyForPopupName(popup.Name()), FilterValueOf(popup));
}

qint64 zobFilter::GetTypeForPopupName(const QString& popupName) const {
  // A missing key reads as kAll here, while takes() refuses items under the same missing key.
  return pFilterComponents.value(keyForPopupName(popupName), kAll);
}

bool zobFilter::InsertSettingsIntoDB(SQLiteDatabase* db) const {
  if (db == nullptr || pDBID < 1) return false;
  try {
    PreparedStatementRef insert = db->Prepare("INSERT INTO filterSettings (filterID, name, value) VALUES (?, ?, ?)");
    if (!insert || db->Error()) return false;
    for (const auto& [key, value] : pFilterComponents) {
      // All three parameters are bound again for every row, so no row relies on bindings left from
      // the one before.
      insert->BindInt64(0, pDBID);
      insert->BindText(1, key);
      insert->BindInt64(2, value);
      if (!insert->SQLExecute()) return false;
      yieldPoint();
    }
    return true;
  } catch (const RuntimeException&) {
    // Exceptions not derived from RuntimeException pass through to the caller.
    return false;
  }
}

bool zobFilter::takes(const QString& key, bool documented) const {
  // The pointer tells a missing key from a stored 0, which is kAll and takes everything.
  const qint64* value = pFilterComponents.find(key);
  if (value == nullptr) return false;
  switch (*value) {
    case kAll: return true;
    case kDocumented: return documented;
    case kUndocumented: return !documented;
    // Values are stored without a range check, so this covers kNone and any number outside the
    // enum.
    default: return false;
  }
}

// Every element kind answers its own type code and none derives from
// another, so the code names the class the key is chosen by.
bool zobFilter::MatchesElement(const rbElementCore* element) const {
  if (element == nullptr) return false;
  const qint64 type = element->GetTypeID();
  // Menus do have a kind code, so they must be turned away before the lookup below.
  if (type == ElementType::Folder || type == ElementType::Menu) return false;
  const QString kind = FilterKeys::KindCodeForElementType(type);
  if (kind.isEmpty()) return false;
  return takes(FilterKeys::kKeyPrefix + kind, element->HasDocs());
}

bool zobFilter::MatchesSubElement(const rbSubElement* member, qint64 parentType) const {
  if (member == nullptr) return false;
  // Decided before any key is built, so a note passes even under a folder or with an empty filter.
  if (member->GetTypeID() == MemberType::Note) return true;
  // Folders have no kind code; menus have one, though no tab.
  const QString kind = parentType == ElementType::Folder ? QString() : FilterKeys::KindCodeForElementType(parentType);
  if (kind.isEmpty()) return false;
  const QString memberCode = FilterKeys::MemberCodeForMemberType(member->GetTypeID());
  if (memberCode.isEmpty()) return false;
  QString key = FilterKeys::kKeyPrefix + kind + memberCode;
  const QString scope = member->GetScope();
  if (scope.isEmpty()) {
    // A member without a scope counts as global where the filter has such a
    // key (modules), else as public.
    const QString global = key + QStringLiteral("Glob");
    const QString isPublic = key + QStringLiteral("Pub");
    // For a base key K the order is KGlob, then KPub; with neither present K itself goes to
    // takes().
    if (pFilterComponents.hasKey(global))
      key = global;
    else if (pFilterComponents.hasKey(isPublic))
      key = isPublic;
  } else {
    key += FilterKeys::ScopeCodeForScope(scope);
  }
  return takes(key, member->HasDocs());
}

bool zobFilter::MatchesFilter(const zobFilter* other) const {
  if (other == nullptr) return false;
  if (pFilterComponents.count() != other->pFilterComponents.count()) return false;
  // Keys are unique regardless of case, so with equal counts the sorted lists of two matching
  // filters line up index by index. {A:0, B:1} matches {b:1, a:0}, but not {A:0, B:2}.
  QStringList mine = pFilterComponents.keys();
  QStringList theirs = other->pFilterComponents.keys();
  std::sort(mine.begin(), mine.end(), TextLess());
  std::sort(theirs.begin(), theirs.end(), TextLess());
  for (qsizetype i = 0; i < mine.size(); ++i) {
    if (!textEquals(mine[i], theirs[i])) return false;
    if (pFilterComponents.value(mine[i]) != other->pFilterComponents.value(theirs[i])) return false;
    yieldPoint();
  }
  return true;
}
