/*
 * Creates the starting rows of sources and documentation sets and attaches a source to a set. A
 * new row goes through InsertInOwnTransaction, which turns the outcome into an id or a step code;
 * attaching runs its own transaction with one code per step. CheckNewDocSetSource only reads, and
 * AddDocSetSource does not call it, so a caller asks it first.
 */
#include "selection/ItemAdditions.h"

#include "database/DB_Routines.h"
#include "database/DocSetRows.h"
#include "database/DocSetSourceRows.h"
#include "database/SourceRows.h"
#include "platform/sqlite/SQLiteDatabase.h"
#include "platform/sqlite/Transaction.h"
#include "selection/WholeSourceSelection.h"
#include "selection/zobDocSetOptions.h"

#include <QFileInfo>

namespace {

constexpr int kLastNameSuffix = 2999;

}  // namespace

namespace ItemAdditions {

QString StepCode(const Transaction& edit) { return Transaction::MessageCode(edit.FailedStep()); }

QString UniqueName(const QString& name, const QStringList& used) {
  if (name.trimmed().isEmpty()) return QString();
  if (!used.contains(name, Qt::CaseInsensitive)) return name;
  // With "Guide" and "guide_2" used, "Guide" becomes "Guide_3". The suffix is added to the name as
  // given, so "Guide_2" when used becomes "Guide_2_2".
  for (int n = 2; n <= kLastNameSuffix; ++n) {
    const QString candidate = name + QLatin1Char('_') + QString::number(n);
    if (!used.contains(candidate, Qt::CaseInsensitive)) return candidate;
  }
  return QString();
}

qint64 InsertInOwnTransaction(SQLiteDatabase& db, const std::function<qint64()>& insert, QString& code) {
  qint64 id = 0;
  Transaction edit(db);
  const bool added = edit.Run([&] {
    id = insert();
    return edit.Step(QStringLiteral("ir"), id > 0);
  });
  // The id counts only once the transaction has succeeded: a failed commit can leave a positive id
  // here for a row that was not kept, hence the 0 below.
  if (added) return id;
  code = StepCode(edit);
  return 0;
}

qint64 AddSource(SQLiteDatabase& db, const QFileInfo& projectFile, QString& code) {
  return InsertInOwnTransaction(db, [&] { return SourceRows::Insert(db, projectFile); }, code);
}

qint64 AddDocSet(SQLiteDatabase& db, const QString& name, QString& code) {
  return InsertInOwnTransaction(
      db,
      [&]() -> qint64 {
        const qint64 id = DocSetRows::Insert(db, name);
        // Answering 0 when the options fail makes the whole step fail, so no set is left without
        // its options.
        return id > 0 && MadeDocSetOptions().InsertOptionsIntoDB(&db, id) ? id : 0;
      },
      code);
}

zobDocSetOptions MadeDocSetOptions() {
  zobDocSetOptions options;
  options.AddOption(zobDocSetOptions::kUseMultiMarkdown, QStringLiteral("1"));
  options.AddOption(zobDocSetOptions::kReplaceEarlierOutput, QStringLiteral("1"));
  return options;
}

QString CheckNewDocSetSource(SQLiteDatabase& db, qint64 docSetID, qint64 sourceID) {
  if (docSetID < 1 || sourceID < 1) return QStringLiteral("bid");
  const std::optional<bool> present = DocSetSourceRows::IsAttached(db, docSetID, sourceID);
  // An empty optional means the read failed; it refuses the source just as an existing row does.
  if (!present || *present) return QStringLiteral("mep");
  return QString();
}

bool AddDocSetSource(SQLiteDatabase& db, qint64 docSetID, qint64 sourceID, bool includeContents, QString& code) {
  Transaction edit(db);
  const bool added = edit.Run([&] {
    if (!edit.Step(QStringLiteral("ir"), DocSetSourceRows::Insert(db, docSetID, sourceID, !includeContents)))
      return false;
    // The earlier selection must go before the new one is written, or this step would delete the
    // new rows too.
    if (!edit.Step(QStringLiteral("dsc"), DB_Routines::DeleteDocSetSourceComponents(&db, docSetID, sourceID)))
      return false;
    return !includeContents || edit.Step(QStringLiteral("cdc"), CreateWholeSourceSelectionInDB(&db, sourceID, docSetID));
  });
  if (!added) code = StepCode(edit);
  return added;
}

}  // namespace ItemAdditions
