#pragma once

#include "elements/rbModule.h"
#include "model/records/zob_DB_InfoChange.h"

#include <QList>
#include <memory>

// The project's info module: a top-level module named "zob_Info" that
// documents no code. Each of its notes, marked or not, is a documentation
// page of the whole source (the page "zob_Fields" holds the source's info
// fields); the module's own note stays empty and its members get no notes.
class zobInfoModule : public rbModule {
 public:
  // Without reading a file the module has no name; CreateEmpty gives the one
  // a project without an info module receives.
  zobInfoModule() = default;
  static std::shared_ptr<zobInfoModule> CreateEmpty();

  // Inserts one "sourceInfoModuleDocs" row per page (type 7); deletes
  // nothing, so the caller removes the source's old rows first. False for a
  // source id below 1 or at the first failed insert.
  bool AddToDB(SQLiteDatabase* db, qint64 sourceID) override;
  // Its rows are the pages, never an "elements" row.
  bool MakeInsertRecord(qint64, DatabaseRecord&) override { return false; }
  // How the pages differ from the rows stored for the source, names and
  // contents compared with regard to case: added and modified pages in page
  // order, then the removed rows. Empty for no database or a source id below
  // 1; raises DatabaseOperationFailedException when the rows cannot be read.
  InfoChangeList BuildChanges(SQLiteDatabase* db, qint64 sourceID) const;

  // The pages in the order the notes were first met in the file.
  const QList<std::shared_ptr<rbNote>>& Pages() const { return pNotes; }
  qint64 CountPages() const { return pNotes.size(); }

 protected:
  bool WantsUnmarkedNotes() const override { return true; }
  // Takes every note as a page, in place of the element's note set-up.
  void SetupNotes(const NotesDictionary* notes) override;

  QList<std::shared_ptr<rbNote>> pNotes;
};
