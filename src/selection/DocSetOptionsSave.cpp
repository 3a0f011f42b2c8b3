/*
 * Replaces the stored options of a doc set within one transaction and, on request, also marks the
 * set as needing export.
 */
#include "selection/DocSetOptionsSave.h"

#include "database/DB_Routines.h"
#include "database/DocSetRows.h"
#include "platform/sqlite/Transaction.h"
#include "selection/ItemAdditions.h"
#include "selection/zobDocSetOptions.h"

bool SaveDocSetOptions(SQLiteDatabase& db, qint64 docSetID, const zobDocSetOptions& options, bool markNeedsExport,
                       QString& code) {
  Transaction edit(db);
  const bool saved = edit.Run([&] {
    // The chain stops at the first failing step, so nothing is inserted after a failed delete.
    return edit.Step(QStringLiteral("dfdso"), DocSetRows::DeleteOptions(db, docSetID)) &&
           edit.Step(QStringLiteral("ioidb"), options.InsertOptionsIntoDB(&db, docSetID)) &&
           (!markNeedsExport ||
            edit.Step(QStringLiteral("sdne"), DB_Routines::SetDocSetNeedsExport(&db, docSetID, true)));
  });
  // `code` is written only on failure and otherwise keeps the caller's value.
  if (!saved) code = ItemAdditions::StepCode(edit);
  return saved;
}
