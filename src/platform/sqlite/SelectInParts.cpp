#include "platform/sqlite/SelectInParts.h"

#include "platform/sqlite/SQLiteDatabase.h"

#include <algorithm>
#include <atomic>
#include <memory>
#include <system_error>
#include <thread>
#include <vector>

namespace SelectInParts {

namespace {

constexpr qsizetype kMostParts = 8;

std::atomic<int> gPartsForTesting{0};

// A part read on a thread and a connection of its own.
struct Part {
  QString sql;
  std::atomic<bool> stop{false};
  std::shared_ptr<RowTable> table;  // when read
  std::thread thread;
};

void readPart(const SQLiteDatabase& db, Part& part) {
  SQLiteDatabase connection;
  connection.SetDatabaseFile(db.DatabaseFile());
  if (!connection.ConnectForReading() || !connection.OnSameFileAs(db)) return;
  connection.StopStatementsWhen(&part.stop);
  const RowSetRef rows = connection.SQLSelect(part.sql);
  if (rows && !connection.Error()) part.table = rows->Table();
}

// Stops the parts' reads and waits for their threads, however the read ends.
struct Joined {
  std::vector<std::unique_ptr<Part>>& parts;
  ~Joined() {
    for (const auto& part : parts) part->stop = true;
    for (const auto& part : parts)
      if (part->thread.joinable()) part->thread.join();
  }
};

}  // namespace

qsizetype PartsFor(qsizetype rows, qsizetype perPart) {
  if (const int forced = gPartsForTesting.load(); forced > 0) return forced;
  const qsizetype cores = std::max<qsizetype>(1, std::thread::hardware_concurrency());
  return std::min({rows / std::max<qsizetype>(1, perPart), kMostParts, cores});
}

void SetPartsForTesting(int parts) { gPartsForTesting = parts; }

Read Run(SQLiteDatabase& db, const QStringList& parts) {
  if (parts.isEmpty()) return {nullptr, QStringLiteral("no select")};
  std::vector<std::unique_ptr<Part>> others;
  const Joined joined{others};
  for (qsizetype i = 1; i < parts.size(); ++i) {
    Part& part = *others.emplace_back(std::make_unique<Part>());
    part.sql = parts[i];
    try {
      part.thread = std::thread(readPart, std::cref(db), std::ref(part));
    } catch (const std::system_error&) {
      // No thread to spare: the part is read below.
    }
  }

  const RowSetRef first = db.SQLSelect(parts.first());
  if (!first || db.Error()) return {nullptr, db.ErrorMessage()};
  const std::shared_ptr<RowTable> table = first->Table();
  for (const auto& part : others) {
    if (part->thread.joinable()) part->thread.join();
    if (!part->table) {
      // Not read beside (no thread, the file would not open, or its path
      // names another file now): read on this connection, which answers
      // for the read.
      const RowSetRef rows = db.SQLSelect(part->sql);
      if (!rows || db.Error()) return {nullptr, db.ErrorMessage()};
      part->table = rows->Table();
    }
    table->AppendRows(std::move(*part->table));
    part->table.reset();
  }
  return {std::make_shared<RowSet>(&db, std::make_shared<const RowSetColumns>(first->ColumnNames()), table), {}};
}

}  // namespace SelectInParts
