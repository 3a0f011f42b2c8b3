#pragma once

#include "templates/TemplateNode.h"

#include <QHash>
#include <QSet>
#include <memory>
#include <vector>

class TemplateText;

// What one parse of a main page template and of the sub-page templates it
// reaches shares: the set and the page stack handed down to every node, the
// depth of block nesting, and the sub-page trees parsed so far, so that
// every NEWFILE block naming one sub-page template holds the same tree.
class TemplateParse {
 public:
  // Blocks (a sub-page counting as one) nested deeper than this are refused
  // rather than parsed on an ever deeper stack.
  static constexpr int kMaxNesting = 1000;

  // A sub-page template's parsed tree with what reusing it must check: the
  // NEWFILE directive texts its parse put on the page stack, sub-pages
  // included, and how many levels of nesting it holds.
  struct SubPage {
    std::shared_ptr<const TemplateNode> tree;
    QSet<QString> openedPages;  // case-folded
    int height = 0;
  };

  TemplateParse(const zobTemplateSet* templateSet, PageStack& pageStack);

  const zobTemplateSet* TemplateSet() const { return templateSet; }
  PageStack& Pages() { return pageStack; }

  // Around the parse of every block text and every template text.
  void EnterText();
  void LeaveText() { --depth; }

  // A NEWFILE directive put on the page stack.
  void NotePageOpened(const QString& directive);

  // The finished parse of a sub-page template, or nullptr.
  const SubPage* FindSubPage(const QString& pageName) const;
  // Around the parse of a sub-page template that is not yet parsed.
  void BeginSubPage();
  const SubPage& EndSubPage(const QString& pageName, std::shared_ptr<const TemplateNode> tree);
  // Takes a parsed sub-page as its parse here would come out: refused when
  // one of its NEWFILE directives is on the page stack now, or when it
  // would nest too deep here.
  void ReuseSubPage(const SubPage& page);

 private:
  struct Collecting {
    QSet<QString> openedPages;
    int rootDepth = 0;
    int deepest = 0;
  };

  [[noreturn]] static void RefuseNesting();

  const zobTemplateSet* templateSet;
  PageStack& pageStack;
  int depth = 0;
  std::vector<Collecting> collecting;
  QHash<QString, SubPage> subPages;  // by case-folded page name
};

// A stretch of a scanned template text to parse: from begin to end, with
// the first marker at or after begin.
struct TemplateBlock {
  TemplateParse& parse;
  const TemplateText& text;
  qsizetype begin;
  qsizetype end;
  qsizetype firstMarker;
};
