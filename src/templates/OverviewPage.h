#pragma once

#include "model/rbCore.h"
#include "templates/ClassTree.h"
#include "templates/MemberCoverage.h"
#include "templates/MemberIndex.h"

#include <QStringList>
#include <memory>

// What a source's overview pages show, worked out once per source: its
// class tree, its interfaces, its index of members and its documentation
// coverage. Only the parts a page of the template set shows are filled.
struct OverviewData {
  QList<ClassTree::Row> classRows;
  ElementVector interfaces;  // in full-name order
  QStringList letters;       // the letters the index has pages or groups for
  QList<MemberIndex::Group> groups;
  bool split = false;  // one page per letter
  MemberCoverage::SourceRows coverage;
};

// The item an overview page of a source is rendered for: the page's name,
// the source's overview data and, on a page of one letter of the index,
// that letter. The loops over the class tree, the index and the coverage
// rows run over its data; the other directives see an item without kind.
class OverviewPage : public rbCore {
 public:
  // The base names of the pages of a template set that has these sub-page
  // templates; a source's pages are written under exactly these names.
  static inline const QString kHierarchyPage = QStringLiteral("Zobrin_hierarchy");
  static inline const QString kMembersPage = QStringLiteral("Zobrin_members");
  static inline const QString kCoveragePage = QStringLiteral("Zobrin_coverage");
  // The page of the index's names starting with the letter:
  // "Zobrin_members_A", "Zobrin_members_other".
  static QString LetterPageName(const QString& letter);
  // The id of the letter's group on a page of the whole index: "letter-A".
  static QString LetterId(const QString& letter);

  OverviewPage(const QString& title, std::shared_ptr<const OverviewData> data, const QString& letter = QString());

  const OverviewData& Data() const { return *pData; }
  // "" on every page but one letter's.
  const QString& Letter() const { return pLetter; }
  // The groups of the index this page shows: all of them, those of its
  // letter on a letter page, none on the first page of a split index.
  QList<const MemberIndex::Group*> ShownGroups() const;

 private:
  std::shared_ptr<const OverviewData> pData;
  QString pLetter;
};
