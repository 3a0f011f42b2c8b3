/*
 * Checks that a documentation set and the sets it links to directly name a template set and a
 * style that are loaded, and returns the problems as texts. One function judges a single set by
 * its row and options; the other calls it for the set itself and then for each stored link. Blank
 * or unmatched template options come back as text, while a missing row, a null connection or a
 * failed query ends the check with an exception.
 */
#include "templates/DB_Routines_TemplateCheck.h"

#include "platform/KillableThread.h"
#include "platform/SharedExceptions.h"
#include "platform/sqlite/SQLiteDatabase.h"
#include "selection/zobDocSetOptions.h"
#include "templates/zobTemplates.h"

namespace {

// A failed query gives a null result, which becomes an exception here so that callers can use the
// rows unchecked.
RowSetRef SelectOrRaise(SQLiteDatabase& db, const QString& sql) {
  RowSetRef rows = db.SQLSelect(sql);
  if (!rows) throw DatabaseOperationFailedException(db.ErrorMessage());
  return rows;
}

}  // namespace

namespace DB_Routines {

QString MissingTemplateInfoForIndividualDocSet(SQLiteDatabase* db, qint64 docSetID) {
  if (docSetID < 1) throw BadParametersException();
  if (!db) throw NilObjectException();

  const RowSetRef rows = SelectOrRaise(*db, "SELECT name FROM docSets WHERE id=" + QString::number(docSetID));
  if (rows->RowCount() < 1 || rows->AtEnd()) throw DocSetMissingException();
  const QString name = rows->TextColumn(QStringLiteral("name"));

  const zobDocSetOptions options(db, docSetID);
  const QString templateSet = options.GetOption(zobDocSetOptions::kTemplateSet);
  const QString style = options.GetOption(zobDocSetOptions::kStyle);
  if (templateSet.trimmed().isEmpty() || style.trimmed().isEmpty())
    return name + QStringLiteral(" : is missing template info.");
  // Looked up as stored: a trailing blank is part of the name.
  const auto kind =
      options.IsOptionAsBooleanTrue(zobDocSetOptions::kTemplateIsCustom) ? zobTemplates::Custom : zobTemplates::BuiltIn;
  if (!zobTemplates::TemplateWithStyleExists(kind, templateSet, style))
    return name + QStringLiteral(" : has template info that doesn't match any existing templates");
  return QString("");
}

QStringList MissingTemplateInfoForDocSet(SQLiteDatabase* db, qint64 docSetID) {
  if (docSetID < 1) throw BadParametersException();
  QStringList problems;
  // This call also rejects a null connection, so it must come before the query below dereferences
  // it.
  const QString own = MissingTemplateInfoForIndividualDocSet(db, docSetID);
  if (!own.isEmpty()) problems.append(own);

  // Only the sets linked directly; the order is that of the stored links.
  const RowSetRef links = SelectOrRaise(
      *db, "SELECT otherDocSetID FROM docSetOtherReferencedDocSets WHERE primaryDocSetID=" + QString::number(docSetID) +
               " ORDER BY id");
  // A link to a set without a row raises out of this loop, and the problems gathered so far are
  // lost with it.
  for (; !links->AtEnd(); links->MoveNext()) {
    const QString problem =
        MissingTemplateInfoForIndividualDocSet(db, links->Int64Column(QStringLiteral("otherDocSetID")));
    if (!problem.isEmpty()) problems.append(problem);
    yieldPoint();
  }
  return problems;
}

}  // namespace DB_Routines
