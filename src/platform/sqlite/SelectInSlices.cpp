/*
 * Reads one large select as several slices at once and joins their rows into a single table.
 * SlicesFor decides how many threads the read may have, RangesOf cuts sorted keys into ranges and
 * ConditionsOn turns a range into SQL. Run starts a thread per further slice, reads the first
 * itself, then collects the others in order.
 */
#include "platform/sqlite/SelectInSlices.h"

#include "platform/sqlite/SQLiteDatabase.h"

#include <atomic>
#include <memory>
#include <system_error>
#include <thread>
#include <vector>

namespace SelectInSlices {

namespace {

constexpr int kMostSlices = 8;

// A slice read on a thread and a connection of its own.
struct Slice {
  QString sql;
  std::atomic<bool> stop{false};
  std::shared_ptr<RowTable> table;  // when read
  std::thread thread;
};

void readSlice(const SQLiteDatabase& db, Slice& slice) {
  SQLiteDatabase connection;
  connection.SetDatabaseFile(db.DatabaseFile());
  // Any return without a table, here or after a failed select, tells Run to read this slice on its
  // own connection.
  if (!connection.ConnectForReading() || !connection.OnSameFileAs(db)) return;
  connection.StopStatementsWhen(&slice.stop);
  const RowSetRef rows = connection.SQLSelect(slice.sql);
  if (rows && !connection.Error()) slice.table = rows->Table();
}

// Stops the slices' reads and waits for their threads, however the read ends.
struct Joined {
  std::vector<std::unique_ptr<Slice>>& slices;
  ~Joined() {
    // Every flag is raised before the first join, so the reads wind down together instead of one
    // after another.
    for (const auto& slice : slices) slice->stop = true;
    for (const auto& slice : slices)
      if (slice->thread.joinable()) slice->thread.join();
  }
};

}  // namespace

ThreadBudget::Share SlicesFor(const SQLiteDatabase& db, qsizetype rows, qsizetype perSlice) {
  if (!db.ReadableBeside()) return {};
  return ThreadBudget::Machine().Take({rows, kMostSlices, perSlice});
}

std::vector<Range> RangesOf(const std::vector<qint64>& keys, qsizetype slices) {
  const auto count = static_cast<qsizetype>(keys.size());
  // With 10 keys and 3 slices the cuts fall at indexes 3 and 6, giving 3, 3 and 4 keys. More than
  // one slice needs at least one key.
  const auto firstOf = [&](qsizetype slice) { return keys[static_cast<size_t>(slice * count / slices)]; };
  std::vector<Range> ranges;
  for (qsizetype slice = 0; slice < slices; ++slice) {
    Range& range = ranges.emplace_back();
    if (slice > 0) range.from = firstOf(slice);
    if (slice + 1 < slices) range.to = firstOf(slice + 1);
  }
  return ranges;
}

QString ConditionsOn(const QString& column, const Range& range) {
  QString conditions;
  if (range.from) conditions += " AND " + column + ">=" + QString::number(*range.from);
  if (range.to) conditions += " AND " + column + "<" + QString::number(*range.to);
  return conditions;
}

Read Run(SQLiteDatabase& db, const QStringList& slices) {
  if (slices.isEmpty()) return {nullptr, QStringLiteral("no select")};
  std::vector<std::unique_ptr<Slice>> others;
  // Declared after the slices so that it is destroyed before them: on an early return the threads
  // end while the slices they write to still exist.
  const Joined joined{others};
  for (qsizetype i = 1; i < slices.size(); ++i) {
    Slice& slice = *others.emplace_back(std::make_unique<Slice>());
    slice.sql = slices[i];
    try {
      slice.thread = std::thread(readSlice, std::cref(db), std::ref(slice));
    } catch (const std::system_error&) {
      // No thread to spare: the slice is read below.
    }
  }

  const RowSetRef first = db.SQLSelect(slices.first());
  if (!first || db.Error()) return {nullptr, db.ErrorMessage()};
  const std::shared_ptr<RowTable> table = first->Table();
  std::vector<const RowTable*> rest;
  for (const auto& slice : others) {
    // The thread writes the table without a lock, so it may be looked at only after the join.
    if (slice->thread.joinable()) slice->thread.join();
    if (!slice->table) {
      // Not read beside (no thread, the file would not open, or its path
      // names another file now): read on this connection, which answers
      // for the read.
      const RowSetRef rows = db.SQLSelect(slice->sql);
      if (!rows || db.Error()) return {nullptr, db.ErrorMessage()};
      slice->table = rows->Table();
    }
    rest.push_back(slice->table.get());
  }
  // Appending waits until all slices are read, so that room for their rows is reserved in one go.
  table->ReserveForRowsOf(rest);
  for (const auto& slice : others) {
    table->AppendRows(std::move(*slice->table));
    slice->table.reset();
  }
  return {std::make_shared<RowSet>(&db, std::make_shared<const RowSetColumns>(first->ColumnNames()), table), {}};
}

}  // namespace SelectInSlices
