/*
 * Repeats one database operation with a fault placed in it, and checks after each failed run that
 * the data is what it was. SweepOperation takes a dump and the raw bytes as its reference, then
 * gives SweepStatements a body that attaches the fault, runs the operation, turns its return or
 * exception into a Result and compares. One reference serves all the runs because a faulted run
 * must either leave the data unchanged or have the saved bytes put back.
 */
#include "support/FaultSweep.h"

#include "database/zobDatabase.h"
#include "support/sqlite/DatabaseInspection.h"
#include "support/sqlite/FullDisk.h"

#include <QtTest>
#include <QFile>
#include <algorithm>
#include <optional>

namespace FaultSweep {

namespace {

enum class Outcome { Succeeded, ReportedFalse, RaisedRuntimeError, RaisedThreadEnd };

struct Result {
  Outcome outcome;
  QString message;
};

// Folds the ways an operation can end into one value, so the checks need no exception handling.
// Exceptions of other types pass through.
Result runOnce(const Operation& operation, zobDatabase& db) {
  try {
    return {operation(db) ? Outcome::Succeeded : Outcome::ReportedFalse, QString()};
  } catch (const RuntimeException& e) {
    return {Outcome::RaisedRuntimeError, e.Message()};
  } catch (const ThreadEndException&) {
    return {Outcome::RaisedThreadEnd, QString()};
  }
}

QString describe(const Result& result) {
  switch (result.outcome) {
    case Outcome::Succeeded: return QStringLiteral("succeeded");
    case Outcome::ReportedFalse: return QStringLiteral("answered false");
    case Outcome::RaisedRuntimeError: return "raised a runtime error (\"" + result.message + "\")";
    case Outcome::RaisedThreadEnd: return QStringLiteral("raised ThreadEndException");
  }
  return QString();
}

bool reported(StatementFault::Kind kind, const Result& result) {
  // A false result isn't enough here: an operation that swallows the thread's end and answers
  // false fails the check.
  if (kind == StatementFault::Kind::Raise) return result.outcome == Outcome::RaisedThreadEnd;
  const QString message = kind == StatementFault::Kind::FillDisk ? FullDisk::Message() : StatementFault::Message();
  // False carries no text to check, but a runtime error must contain the message of the injected
  // fault, so an unrelated error doesn't count as a report.
  return result.outcome == Outcome::ReportedFalse ||
         (result.outcome == Outcome::RaisedRuntimeError && result.message.contains(message));
}

QByteArray contentsOf(const FileLocation& file) {
  QFile read(file.nativePath());
  if (!read.open(QIODevice::ReadOnly)) return QByteArray();
  return read.readAll();
}

// The first line where two dumps part, for a message short enough to read.
QString firstDifference(const QStringList& before, const QStringList& after) {
  // Lines are compared by position: for a, c against a, b, c the answer is "was c, is b", not
  // "gained b". Only when the shorter dump is a prefix of the longer is a line called lost or
  // gained.
  const qsizetype common = std::min(before.size(), after.size());
  for (qsizetype i = 0; i < common; ++i)
    if (before[i] != after[i]) return "was " + before[i] + ", is " + after[i];
  if (before.size() > after.size()) return "lost " + before[common];
  if (after.size() > before.size()) return "gained " + after[common];
  return QString();
}

}  // namespace

qint64 SweepOperation(TestDatabase& database, StatementFault::Kind kind, const Operation& operation,
                      const Preparation& prepare) {
  const bool fillingTheDisk = kind == StatementFault::Kind::FillDisk;
  std::optional<FullDisk> disk;
  if (fillingTheDisk) disk.emplace();
  database.reopen();  // through the disk that fills, when there is one
  const QStringList before = DatabaseInspection::dump(database.db());
  const QByteArray file = contentsOf(database.file());
  const qint64 runs = SweepStatements(kind, [&](StatementFault& fault) {
    zobDatabase& db = database.db();
    // Runs before the fault is attached, so its statements are neither counted nor failed.
    if (prepare) prepare(db);
    fault.Attach(db);
    const Result result = runOnce(operation, db);
    // Called for the other kinds too, where no disk was made. The count of refused writes is read
    // after this, so it has to outlast the call.
    FullDisk::Empty();
    const QString where = QString("with statement %1 (%2) %3")
                              .arg(fault.N())
                              .arg(fault.FailedStatement(), fillingTheDisk ? "meeting a full disk" : "faulted");
    // A disk that fills only after the last write the operation needs takes
    // nothing from it: it succeeds, and the next run starts from the file as it was.
    if (fillingTheDisk && fault.Fired() && FullDisk::RefusedWrites() == 0) {
      QVERIFY2(result.outcome == Outcome::Succeeded,
               qPrintable("without a refused write the operation " + describe(result) + ", " + where));
      // Needed only here: this run succeeded and changed the data, while the checks below demand
      // that a failed run left it alone.
      database.replaceFile(file);
      return;
    }
    // The operation ran through untouched. Its changes are not taken back, so they are still in
    // the database when the sweep returns.
    if (!fault.Fired()) {
      QVERIFY2(result.outcome == Outcome::Succeeded,
               qPrintable("without a fault the operation " + describe(result)));
      return;
    }
    QVERIFY2(reported(kind, result), qPrintable("the operation " + describe(result) + ", " + where));
    // Asked before the reopen below, because closing the connection would roll an open transaction
    // back and hide it.
    QVERIFY2(!DatabaseInspection::transactionOpen(db), qPrintable("a transaction was left open, " + where));
    // The file alone, before a reopen could put it right from a journal left beside it.
    const DatabaseInspection::FileAlone alone = DatabaseInspection::readFileAlone(database.file());
    QVERIFY2(alone.integrity == QLatin1String("ok"), qPrintable("the file alone is damaged, " + where));
    if (alone.dump != before)
      QFAIL(qPrintable("the file alone changed, " + where + ": " + firstDifference(before, alone.dump)));
    // The second comparison sees what a new connection reads, after any recovery from a journal;
    // the next run also starts on this connection.
    database.reopen();
    const QStringList after = DatabaseInspection::dump(database.db());
    if (after != before) QFAIL(qPrintable("the database changed, " + where + ": " + firstDifference(before, after)));
  });
  // Ended by hand, as it would otherwise live until the function returns and the reopen would
  // still go through it.
  disk.reset();
  database.reopen();  // past the layer of the disk
  return runs;
}

}  // namespace FaultSweep
