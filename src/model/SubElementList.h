#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <functional>
#include <memory>

class rbSubElement;

using rbSubElementRef = std::shared_ptr<rbSubElement>;
using SubElementVector = QList<rbSubElementRef>;

// An ordered list of members of one kind. Besides the members it keeps a count
// of row ids and the members under each folded name, so that the duplicate
// check when filing and the lookups by name do not walk a long list, and it
// remembers whether the members are still in signature order, so that a
// sorted insert can search by halves. Every answer is the one a walk over the
// list from the front would give. Both indexes are made at their first use,
// and only for a long list: a short one, as most are, is walked instead, for
// a name as for a row id. As members are shared between lists, the row-id
// count is made again whenever some item's row id was changed after it was
// made (rbCore::DBIDChangeCount).
class SubElementList {
 public:
  qsizetype Count() const { return pMembers.size(); }
  bool IsEmpty() const { return pMembers.isEmpty(); }
  // 0-based position; the caller checks the range.
  const rbSubElementRef& At(qsizetype position) const { return pMembers.at(position); }
  const SubElementVector& Members() const { return pMembers; }

  // Appends without any check, as a reader does while it reads a file.
  void Append(const rbSubElementRef& member);

  // Files a member: raises DuplicateSubElementException when a member with its
  // row id is present (0 included). With `sorted` it goes before the first
  // member whose signature compares greater without regard to case, so equal
  // signatures keep their filing order; otherwise, or when none is greater, it
  // is appended.
  void File(const rbSubElementRef& member, bool sorted);

  // Removes the first member with that row id; false when there is none.
  bool RemoveFirstWithDBID(qint64 id);

  bool HasDBID(qint64 id) const;
  qsizetype CountNamed(const QString& name) const;
  // The first member in list order with that name (case ignored) for which
  // the test holds; none when no such member exists.
  rbSubElementRef FirstNamed(const QString& name, const std::function<bool(const rbSubElement&)>& test) const;

 private:
  // The length from which row ids are counted rather than searched for.
  static constexpr qsizetype kCountedFrom = 32;
  // The length from which the look-ups by name use the index by name: a
  // shorter list is walked, which every scan asks of every list (the notes'
  // overload check) and which costs less than an index of its own.
  static constexpr qsizetype kIndexedByNameFrom = 16;

  qsizetype firstGreaterPosition(const QString& signature) const;
  void noteAdded(const rbSubElementRef& member);
  void noteRemoved(const rbSubElementRef& member);
  // Whether the row-id count is made and no row id changed since.
  bool idCountsCurrent() const;
  void refreshIDCounts() const;
  // Forgets the row-id count; the next check makes it from the list.
  void dropIDCounts();
  // The index by name of a long list, made at its first look-up by name: a
  // list that is only walked (a documentation build's) never pays for it.
  const QHash<QString, SubElementVector>& byName() const;

  SubElementVector pMembers;
  mutable QHash<qint64, qsizetype> pIDCounts;
  mutable quint64 pIDCountsAt = 0;           // rbCore::DBIDChangeCount() they were made at
  mutable bool pIDCountsMade = false;
  mutable QHash<QString, SubElementVector> pByName;  // folded name -> members, in no order
  mutable bool pByNameMade = false;
  bool pInSignatureOrder = true;             // no member compares greater than its successor
};
