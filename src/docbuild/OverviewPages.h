#pragma once

#include "pages/GeneratedFileInfo.h"
#include "templates/TemplateNode.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <memory>
#include <vector>

class DocSetSourceContents;
class TemplateBuildServices;
class zobSourceDocOutput;
class zobTemplateSet;

// The overview pages of each source that a template set asks for by having
// their sub-page templates: "Zobrin_hierarchy" (the class hierarchy),
// "Zobrin_members" (the index of members; for a source of more than
// MemberIndex::kEntriesOnOnePage elements and members, a first page with the letters and one page per
// letter, "Zobrin_members_A" and so on) and "Zobrin_coverage" (the
// documentation coverage). A set without them gets none, and its pages do
// not change.
//
// Each page is filed in the source's output before the source's main page
// renders, so that no item's page takes its name, and rendered once the
// main page has, for an OverviewPage item, so that it sees where every item
// of the source is documented.
class OverviewPages {
 public:
  // Parses the set's overview templates; a fault names its file.
  OverviewPages(const zobTemplateSet& set, const QString& styleName);
  ~OverviewPages();

  bool IsEmpty() const { return pPages.empty(); }
  // The pages as the project tree lists them above the source's items:
  // each page's file name and title, in the set's order.
  QList<std::pair<QString, QString>> TreeEntries() const;
  // The links every page of a source may use, one per overview page the
  // set has: "HIERARCHY_PAGE", "MEMBERS_PAGE", "COVERAGE_PAGE".
  void AddPageLinks(ItemInfo& info) const;

  // The pages filed for one source.
  struct Filed {
    struct Page {
      size_t kind = 0;  // position in the set's overview pages
      QString letter;   // a letter page's letter
      GeneratedFileInfoRef file;
    };
    std::vector<Page> pages;
    QStringList letters;
    bool split = false;
  };
  Filed File(const DocSetSourceContents& contents, zobSourceDocOutput& output) const;
  // Renders the filed pages into the output; `info` is the source's
  // item-info dictionary as its main page began.
  void Render(const Filed& filed, const DocSetSourceContents& contents, zobSourceDocOutput& output, ItemInfo info,
              TemplateBuildServices& services) const;

 private:
  struct Template {
    QString baseName;
    QString title;
    QString linkEntry;
    QByteArray text;
    std::unique_ptr<TemplateNode> tree;
  };
  std::vector<Template> pPages;
};
