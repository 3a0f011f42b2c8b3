#pragma once

#include "pages/DocSetSourceContents.h"
#include "pages/zobSourceDocOutput.h"
#include "selection/SelectionTestSupport.h"
#include "support/TestDatabase.h"
#include "templates/TemplateBuildServices.h"

#include <QStringList>
#include <memory>

// A project stored in a new document database through the real writers,
// with a documentation set that takes all of it, read back through the
// set's rows as a build reads it.
struct StoredSource {
  explicit StoredSource(const QString& manifestPath) {
    sourceID = SelectionTestSupport::storeProject(database.db(), manifestPath);
    docSetID = SelectionTestSupport::addDocSet(database.db(), "Manual");
    SelectionTestSupport::selectWholeSource(database.db(), sourceID, docSetID);
  }
  std::unique_ptr<DocSetSourceContents> load(qint64 docSet = 0) {
    return std::make_unique<DocSetSourceContents>(&database.db(), docSet ? docSet : docSetID, sourceID,
                                                  "Project.xojo_project", "", "");
  }

  TestDatabase database;
  qint64 sourceID = 0;
  qint64 docSetID = 0;
};

// The build's services as the build processor answers them: a few built-in
// types with reference links, placeholders for the types the page output
// knows, the options that are on.
class PagesBuild : public TemplateBuildServices {
 public:
  explicit PagesBuild(const zobSourceDocOutput& output) : pOutput(output) {}
  bool IncludeComments() const override { return false; }
  bool DocSetOptionAsBoolean(const QString& name) const override {
    return options.contains(name, Qt::CaseInsensitive);
  }
  QString BuildTypeLinkText(const QString& typeName) const override {
    QString name = typeName;
    name = name.remove(u'(').remove(u')').trimmed();
    if (name.isEmpty()) return QString();
    static const QStringList kBuiltIn = {"Boolean", "Double", "Int32", "Integer", "Object", "String"};
    if (kBuiltIn.contains(name, Qt::CaseInsensitive)) return "ref:" + name;
    return pOutput.HasItemType(name) ? "[[ZOB:LINKTARGET:" + name + "]]" : QString();
  }

  QStringList options;

 private:
  const zobSourceDocOutput& pOutput;
};
