#pragma once

#include <QString>
#include <QStringList>

class SQLiteDatabase;
class Transaction;

// A write whose statement is made first and run after, for the edits that
// report the two as steps of their own: how far it came.
enum class PreparedWrite { NotPrepared, NotRun, Done };

// Prepares `sql`, binds `texts` to its placeholders in order and runs it, in
// the caller's transaction; a step counts as failed when the connection
// reports an error after it.
PreparedWrite RunPreparedWrite(SQLiteDatabase& db, const QString& sql, const QStringList& texts);

// The write as the edit's steps: the one that failed is recorded under its
// code, the making under `prepareCode` and the run under `runCode`. True
// when both succeeded and the transaction is still open.
bool StepPreparedWrite(Transaction& edit, const QString& prepareCode, const QString& runCode, PreparedWrite written);
