#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

// Writes a text-format project of `elements` classes and modules with
// `members` members each, of every member kind in turn, with documentation
// comments, parameter lines and notes. Members whose number (counted over
// the whole project from 0) is a multiple of `changeEvery` are written in a
// second revision: the same member with one stored column different. With
// changeEvery 0 every member is written in its first revision.
class SyntheticProject {
 public:
  SyntheticProject(int elements, int members) : pElements(elements), pMembers(members) {}

  // Writes the manifest and the item files into the folder, replacing any
  // earlier version. Returns the item file paths.
  QStringList Write(const QString& folder, int changeEvery) const;
  static QString ManifestName() { return QStringLiteral("Synthetic.xojo_project"); }

  int Elements() const { return pElements; }
  int MembersPerElement() const { return pMembers; }
  qint64 Items() const { return qint64(pElements) * (pMembers + 1); }
  // The members a revision with that spacing changes.
  qint64 ChangedMembers(int changeEvery) const;

 private:
  QString ElementText(int element, int changeEvery) const;
  static QString MemberText(int member, int revision);

  int pElements;
  int pMembers;
};
