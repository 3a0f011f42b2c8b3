#pragma once

#include "pages/DocSetSourceContents.h"
#include "selection/SelectionTestSupport.h"
#include "support/TestDatabase.h"

#include <memory>

// The documented fixture project stored in a new document database through
// its real rows, with a documentation set that takes all of it, loaded as
// the set's contents of the source.
struct PagesFixture {
  PagesFixture() {
    sourceID = SelectionTestSupport::storeFixtureProject(database.db(), "DocumentedProject");
    docSetID = SelectionTestSupport::addDocSet(database.db(), "Manual");
    SelectionTestSupport::selectWholeSource(database.db(), sourceID, docSetID);
  }
  std::unique_ptr<DocSetSourceContents> load() {
    return std::make_unique<DocSetSourceContents>(&database.db(), docSetID, sourceID,
                                                  "DocumentedProject.xojo_project", "", "");
  }

  TestDatabase database;
  qint64 sourceID = 0;
  qint64 docSetID = 0;
};
