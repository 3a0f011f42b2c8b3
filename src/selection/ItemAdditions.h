#pragma once

#include "selection/zobDocSetOptions.h"

#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <functional>

class QFileInfo;
class SQLiteDatabase;
class Transaction;

// The rows a new source, documentation set or filter starts with, and a
// source given to a set, each written in a transaction of its own. The
// window's add buttons and the command that makes a database from a project
// write through these, so both store the same rows.
namespace ItemAdditions {

// The step code of a failed edit: "cm" when its commit did not happen.
QString StepCode(const Transaction& edit);

// The name made unique among the used ones (case ignored): itself, or with
// "_2" up to "_2999" added; empty when blank or when every one is used.
QString UniqueName(const QString& name, const QStringList& used);

// Runs the insert, which answers the new row's id (0: none), in a
// transaction of its own; the id, or 0 with the failed step's code.
qint64 InsertInOwnTransaction(SQLiteDatabase& db, const std::function<qint64()>& insert, QString& code);

// The project file as a new, not yet scanned source; its id, or 0 with the
// failed step's code.
qint64 AddSource(SQLiteDatabase& db, const QFileInfo& projectFile, QString& code);

// A new documentation set of that name, with its options as made
// (MadeDocSetOptions); the others read as absent: the built-in template and
// its default style. Its id, or 0 with the failed step's code.
qint64 AddDocSet(SQLiteDatabase& db, const QString& name, QString& code);

// The options a documentation set is made with: "useMultiMarkdown" on, so
// that its first pages show the authors' Markdown converted, and
// "replaceEarlierOutput" on, so that its builds replace their earlier
// output in place. A set stored before keeps what it has: an absent option
// is off.
zobDocSetOptions MadeDocSetOptions();

// Empty when the source may be added to the set; otherwise the code of why
// not: "bid" for an id below 1, "mep" when the set has it already or that
// could not be read.
QString CheckNewDocSetSource(SQLiteDatabase& db, qint64 docSetID, qint64 sourceID);

// Adds the source to the set in one transaction: its docSetSources row (with
// unacknowledged changes when the contents are not taken), the set's earlier
// selection of the source removed and, with includeContents, the whole source
// as its selection. False with the failed step's code. A failure to read the
// source's rows raises DatabaseOperationFailedException.
bool AddDocSetSource(SQLiteDatabase& db, qint64 docSetID, qint64 sourceID, bool includeContents, QString& code);

}  // namespace ItemAdditions
