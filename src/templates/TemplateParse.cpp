/*
 * Keeps the state that stops a template parse from looping or nesting too deep, also when a
 * sub-page tree is reused instead of parsed. Each sub-page being parsed has its own record of
 * opened pages and greatest depth, which is merged into the enclosing record when it ends.
 */
#include "templates/TemplateParse_p.h"

#include "platform/TextCase.h"
#include "templates/TemplateExceptions.h"

#include <algorithm>

// The one record made here is the main template's, so collecting.back() is valid from the start.
TemplateParse::TemplateParse(const zobTemplateSet* templateSet, PageStack& pageStack)
    : templateSet(templateSet), pageStack(pageStack), collecting(1) {}

void TemplateParse::RefuseNesting() {
  throw TemplateProcessingException(QStringLiteral("The template nests its blocks more than %1 deep.")
                                        .arg(kMaxNesting));
}

void TemplateParse::EnterText() {
  // The outermost text is no nesting.
  if (++depth > kMaxNesting + 1) RefuseNesting();
  Collecting& innermost = collecting.back();
  innermost.deepest = std::max(innermost.deepest, depth);
}

void TemplateParse::NotePageOpened(const QString& directive) {
  collecting.back().openedPages.insert(textKey(directive));
}

// The pointer leads into the hash, so use it before another EndSubPage inserts a page.
const TemplateParse::SubPage* TemplateParse::FindSubPage(const QString& pageName) const {
  const auto found = subPages.constFind(textKey(pageName));
  return found == subPages.constEnd() ? nullptr : &found.value();
}

void TemplateParse::BeginSubPage() { collecting.push_back(Collecting{{}, depth + 1, depth + 1}); }

const TemplateParse::SubPage& TemplateParse::EndSubPage(const QString& pageName,
                                                        std::shared_ptr<const TemplateNode> tree) {
  Collecting done = std::move(collecting.back());
  collecting.pop_back();
  Collecting& outer = collecting.back();
  outer.openedPages.unite(done.openedPages);
  outer.deepest = std::max(outer.deepest, done.deepest);
  const QString key = textKey(pageName);
  // A sub-page parsed again inside its own parse keeps its first tree.
  auto found = subPages.find(key);
  // Height is relative to the page's own text: begun at depth 3, its root is 4, and a deepest
  // level of 6 gives 2. Reused at depth 10, it reaches 10 + 1 + 2 = 13.
  if (found == subPages.end())
    found = subPages.insert(key, SubPage{std::move(tree), std::move(done.openedPages), done.deepest - done.rootDepth});
  return found.value();
}

void TemplateParse::ReuseSubPage(const SubPage& page) {
  for (const QString& entry : pageStack)
    if (page.openedPages.contains(textKey(entry))) throw TemplateLoopException();
  if (depth + 1 + page.height > kMaxNesting + 1) RefuseNesting();
  Collecting& innermost = collecting.back();
  innermost.openedPages.unite(page.openedPages);
  innermost.deepest = std::max(innermost.deepest, depth + 1 + page.height);
}
