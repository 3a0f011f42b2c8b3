/*
 * Keeps a documentation set's options in a dictionary that ignores letter case, and moves them
 * between it and the docSetOptions table. The constructor fills it from the rows,
 * InsertOptionsIntoDB writes it back as new rows without removing earlier ones, and MatchesOptions
 * compares two sets of options.
 */
#include "selection/zobDocSetOptions.h"

#include "platform/sqlite/SQLiteDatabase.h"
#include "platform/KillableThread.h"
#include "platform/TextCase.h"
#include "selection/SelectionExceptions.h"

#include <algorithm>

zobDocSetOptions::zobDocSetOptions(SQLiteDatabase* db, qint64 docSetID) {
  if (db == nullptr || docSetID < 1) throw BadParametersException();
  // In row order, so that of two names differing only in case the later
  // row's value stands.
  RowSetRef rows =
      db->SQLSelect("SELECT * FROM docSetOptions WHERE docSetID=" + QString::number(docSetID) + " ORDER BY id");
  if (!rows || db->Error()) throw DatabaseOperationFailedException(db->ErrorMessage());
  for (; !rows->AtEnd(); rows->MoveNext()) {
    // Inserts directly and not through AddOption, which would raise on stored names that differ
    // only in case.
    pOptions.insert(rows->TextColumn("name"), rows->TextColumn("value"));
    yieldPoint();
  }
}

void zobDocSetOptions::AddOption(const QString& name, const QString& value) {
  if (pOptions.hasKey(name)) throw DuplicateDocSetOption();
  pOptions.insert(name, value);
}

QString zobDocSetOptions::GetOption(const QString& name) const { return pOptions.value(name); }

bool zobDocSetOptions::IsOptionAsBooleanTrue(const QString& name) const {
  const QString* value = pOptions.find(name);
  // Any other text is on, "false" and "00" included.
  return value != nullptr && !value->isEmpty() && *value != u"0";
}

bool zobDocSetOptions::InsertOptionsIntoDB(SQLiteDatabase* db, qint64 docSetID) const {
  if (db == nullptr || docSetID < 1) return false;
  try {
    PreparedStatementRef insert = db->Prepare("INSERT INTO docSetOptions (docSetID, name, value) VALUES (?, ?, ?)");
    if (!insert || db->Error()) return false;
    // The one prepared statement is run again for each option, with all three parameters bound
    // anew.
    for (const auto& [name, value] : pOptions) {
      insert->BindInt64(0, docSetID);
      insert->BindText(1, name);
      insert->BindText(2, value);
      if (!insert->SQLExecute()) return false;
      yieldPoint();
    }
    return true;
  } catch (const RuntimeException&) {
    return false;
  }
}

bool zobDocSetOptions::MatchesOptions(const zobDocSetOptions* other, const QStringList& exemptNames,
                                      bool& changed) const {
  // Equal counts also keep the index into the other's names within range in the loop below.
  if (other == nullptr || pOptions.count() != other->pOptions.count()) {
    changed = true;
    return false;
  }
  QStringList mine = pOptions.keys();
  QStringList theirs = other->pOptions.keys();
  // Both lists are sorted by the same order without regard to case, so equal names meet at the
  // same index: "Style" here pairs with "style" there.
  std::sort(mine.begin(), mine.end(), TextLess());
  std::sort(theirs.begin(), theirs.end(), TextLess());
  bool exemptDiffers = false;
  for (qsizetype i = 0; i < mine.size(); ++i) {
    if (!textEquals(mine[i], theirs[i])) {
      changed = true;
      return false;
    }
    if (!textEquals(pOptions.value(mine[i]), other->pOptions.value(theirs[i]))) {
      // An exempt difference does not end the loop, since a later option may still differ in a way
      // that must set changed. With only "style" exempt and differing, the answer is false and
      // changed stays as it was.
      if (!exemptNames.contains(mine[i], Qt::CaseInsensitive)) {
        changed = true;
        return false;
      }
      exemptDiffers = true;
    }
    yieldPoint();
  }
  return !exemptDiffers;
}
