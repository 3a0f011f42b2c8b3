#pragma once

// Helpers shared by the row halves of the item classes (the *_Rows.cpp
// files): the three ways a row operation handles a runtime error (a writer's
// falseOnRuntimeError comes from the platform layer), and the column
// comparisons that fill a change record.

#include "model/ModelExceptions.h"
#include "model/records/zob_DB_Change.h"
#include "platform/FalseOnRuntimeError.h"
#include "platform/RuntimeException.h"
#include "platform/sqlite/RowSet.h"

#include <QString>

namespace ItemRowSupport {

// A row constructor's steps: any runtime error becomes
// zobItemConstructionException; the termination errors pass.
template <typename Steps>
void asConstructionStep(Steps steps) {
  try {
    steps();
  } catch (const RuntimeException&) {
    throw zobItemConstructionException();
  }
}

// One class's comparisons: a runtime error ends them silently, keeping the
// modifications already added.
template <typename Steps>
void silentlyOnRuntimeError(Steps steps) {
  try {
    steps();
  } catch (const RuntimeException&) {
  }
}

inline QString booleanText(bool value) { return value ? QStringLiteral("true") : QStringLiteral("false"); }

// Compares a stored column with the item's value and records the difference
// under the column's name. A missing row or change raises NilObjectException,
// a missing column MissingColumnException. The column is named in the code,
// so its read needs no text made (and its name is made only for a difference).
template <size_t N>
void compareText(RowSet* row, zob_DB_Change* change, const char (&column)[N], const QString& current) {
  if (row == nullptr || change == nullptr) throw NilObjectException();
  const QString stored = row->TextColumn(column);
  if (stored != current) change->CompareAndAddModification(QString::fromUtf8(column), stored, current);
}

// Integers compare as their decimal digits. A stored integer has the same
// digits exactly when it is the same number, so an equal one makes no text.
template <size_t N>
void compareInteger(RowSet* row, zob_DB_Change* change, const char (&column)[N], qint64 current) {
  if (row != nullptr && change != nullptr && row->StoredInteger(column) == current) return;
  compareText(row, change, column, QString::number(current));
}

// Boolean columns hold 0 or 1: the stored value is read as a Boolean, and
// both sides are shown as "true" or "false", made only for a difference.
template <size_t N>
void compareBoolean(RowSet* row, zob_DB_Change* change, const char (&column)[N], bool current) {
  if (row == nullptr || change == nullptr) throw NilObjectException();
  const bool stored = row->BooleanColumn(column);
  if (stored != current)
    change->CompareAndAddModification(QString::fromUtf8(column), booleanText(stored), booleanText(current));
}

}  // namespace ItemRowSupport
