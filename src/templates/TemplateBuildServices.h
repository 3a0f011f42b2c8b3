#pragma once

#include <QString>

#include "templates/ItemSourceCode.h"

#include <memory>

class rbCore;

// What the nodes of a template tree ask of the build that runs them. The
// build processor implements it; tests hand in a small stand-in, so the
// engine is built and tested without the build.
class TemplateBuildServices {
 public:
  virtual ~TemplateBuildServices() = default;

  // Whether directive comments are copied into the output.
  virtual bool IncludeComments() const = 0;
  // True when the documentation set has that option with a text other than
  // "" and "0".
  virtual bool DocSetOptionAsBoolean(const QString& name) const = 0;
  // The link text for a type name, or the empty text.
  virtual QString BuildTypeLinkText(const QString& typeName) const = 0;
  // The link text for a type name written inside the element of that full
  // name: the name is looked for among the types declared inside the
  // element, then inside its enclosing modules, then as BuildTypeLinkText
  // looks for it. A build that knows no scopes answers as BuildTypeLinkText.
  virtual QString BuildScopedTypeLinkText(const QString& typeName, const QString& scopeFullName) const {
    (void)scopeFullName;
    return BuildTypeLinkText(typeName);
  }
  // The link a type name written inside the element of that full name has
  // unscoped (TYPE_LINK): BuildTypeLinkText's, and where that has none, the
  // one BuildScopedTypeLinkText finds, so that no unscoped link changes.
  QString TypeLinkText(const QString& typeName, const QString& scopeFullName) const {
    if (typeName.isEmpty()) return QString();  // a Sub's, most often
    const QString link = BuildTypeLinkText(typeName);
    return link.isEmpty() ? BuildScopedTypeLinkText(typeName, scopeFullName) : link;
  }
  // The parameter list as a page shows it, each type linked as
  // BuildScopedTypeLinkText links it in that scope.
  virtual QString LinkedParameters(const QString& parameters, const QString& scopeFullName) const;

  // Where the item is declared and a member's code, as the build read them
  // from the project for the set's option "Show Source Code"; none without
  // the option and for an item the build read nothing for.
  virtual const ItemSourceCode* SourceCodeOf(const rbCore& item) const {
    (void)item;
    return nullptr;
  }

  // How many threads the passes of a source's element loop may render on;
  // 1, the default, renders them one after the other on the build's thread.
  virtual int RenderThreads() const { return 1; }
  // Services answering as these do for a thread that renders passes while
  // the build's thread waits, with nothing shared that they write; made on
  // the build's thread. None, the default, when there are none.
  virtual std::unique_ptr<TemplateBuildServices> ForRenderThread() const { return nullptr; }
};
