#include "selection/ItemAdditions.h"

#include "database/DB_Routines.h"
#include "platform/sqlite/DatabaseRecord.h"
#include "platform/sqlite/SQLiteDatabase.h"
#include "platform/sqlite/Transaction.h"
#include "selection/WholeSourceSelection.h"

#include <QFileInfo>

namespace {

constexpr int kLastNameSuffix = 2999;

}  // namespace

namespace ItemAdditions {

QString StepCode(const Transaction& edit) {
  const QString step = edit.FailedStep();
  return step == Transaction::kCommitStep || step.isEmpty() ? QStringLiteral("cm") : step;
}

QString UniqueName(const QString& name, const QStringList& used) {
  if (name.trimmed().isEmpty()) return QString();
  if (!used.contains(name, Qt::CaseInsensitive)) return name;
  for (int n = 2; n <= kLastNameSuffix; ++n) {
    const QString candidate = name + QLatin1Char('_') + QString::number(n);
    if (!used.contains(candidate, Qt::CaseInsensitive)) return candidate;
  }
  return QString();
}

qint64 InsertInOwnTransaction(SQLiteDatabase& db, const QString& table, const DatabaseRecord& row, QString& code) {
  qint64 id = 0;
  Transaction edit(db);
  const bool added = edit.Run([&] {
    if (!edit.Step(QStringLiteral("ir"), db.InsertRecord(table, row))) return false;
    id = db.LastRowID();
    return true;
  });
  if (added) return id;
  code = StepCode(edit);
  return 0;
}

qint64 AddSource(SQLiteDatabase& db, const QFileInfo& projectFile, QString& code) {
  return InsertInOwnTransaction(db, QStringLiteral("sources"), DB_Routines::NewSourceRow(projectFile), code);
}

qint64 AddDocSet(SQLiteDatabase& db, const QString& name, QString& code) {
  DatabaseRecord row;
  row.TextColumn(QStringLiteral("name"), name);
  return InsertInOwnTransaction(db, QStringLiteral("docSets"), row, code);
}

QString CheckNewDocSetSource(SQLiteDatabase& db, qint64 docSetID, qint64 sourceID) {
  if (docSetID < 1 || sourceID < 1) return QStringLiteral("bid");
  RowSetRef present = db.SQLSelect(QStringLiteral("SELECT id FROM docSetSources WHERE docSetID=") +
                                   QString::number(docSetID) + QStringLiteral(" AND sourceID=") +
                                   QString::number(sourceID));
  if (db.Error() || !present || present->RowCount() > 0) return QStringLiteral("mep");
  return QString();
}

bool AddDocSetSource(SQLiteDatabase& db, qint64 docSetID, qint64 sourceID, bool includeContents, QString& code) {
  DatabaseRecord row;
  row.Int64Column(QStringLiteral("docSetID"), docSetID);
  row.Int64Column(QStringLiteral("sourceID"), sourceID);
  row.BooleanColumn(QStringLiteral("hasUnacknowledgedChanges"), !includeContents);
  Transaction edit(db);
  const bool added = edit.Run([&] {
    if (!edit.Step(QStringLiteral("ir"), db.InsertRecord(QStringLiteral("docSetSources"), row))) return false;
    if (!edit.Step(QStringLiteral("dsc"), DB_Routines::DeleteDocSetSourceComponents(&db, docSetID, sourceID)))
      return false;
    return !includeContents || edit.Step(QStringLiteral("cdc"), CreateWholeSourceSelectionInDB(&db, sourceID, docSetID));
  });
  if (!added) code = StepCode(edit);
  return added;
}

}  // namespace ItemAdditions
