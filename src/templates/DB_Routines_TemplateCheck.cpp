#include "templates/DB_Routines_TemplateCheck.h"

#include "platform/KillableThread.h"
#include "platform/SharedExceptions.h"
#include "platform/TextCase.h"
#include "platform/sqlite/SQLiteDatabase.h"
#include "templates/zobTemplates.h"

namespace {

// The template options of one documentation set.
struct TemplateOptions {
  QString templateSet;
  QString style;
  bool templateIsCustom = false;
};

RowSetRef SelectOrRaise(SQLiteDatabase& db, const QString& sql) {
  RowSetRef rows = db.SQLSelect(sql);
  if (!rows) throw DatabaseOperationFailedException(db.ErrorMessage());
  return rows;
}

// Reads the three options from the set's "docSetOptions" rows. Names compare
// without regard to case; where two rows name one option, the later row
// gives the value. A flag is on when present, not empty and not "0".
TemplateOptions ReadTemplateOptions(SQLiteDatabase& db, qint64 docSetID) {
  const PreparedStatementRef statement =
      db.Prepare(QStringLiteral("SELECT name, value FROM docSetOptions WHERE docSetID=? ORDER BY id"));
  if (!statement) throw DatabaseOperationFailedException(db.ErrorMessage());
  statement->BindInt64(0, docSetID);
  const RowSetRef rows = statement->SQLSelect();
  if (!rows) throw DatabaseOperationFailedException(db.ErrorMessage());

  TemplateOptions options;
  QString isCustom;
  for (; !rows->AtEnd(); rows->MoveNext()) {
    const QString name = rows->TextColumn(QStringLiteral("name"));
    const QString value = rows->TextColumn(QStringLiteral("value"));
    if (textEquals(name, u"templateSet"))
      options.templateSet = value;
    else if (textEquals(name, u"style"))
      options.style = value;
    else if (textEquals(name, u"TemplateIsCustom"))
      isCustom = value;
  }
  options.templateIsCustom = !isCustom.isEmpty() && isCustom != QLatin1String("0");
  return options;
}

}  // namespace

namespace DB_Routines {

QString MissingTemplateInfoForIndividualDocSet(SQLiteDatabase* db, qint64 docSetID) {
  if (docSetID < 1) throw BadParametersException();
  if (!db) throw NilObjectException();

  const RowSetRef rows = SelectOrRaise(*db, "SELECT name FROM docSets WHERE id=" + QString::number(docSetID));
  if (rows->RowCount() < 1 || rows->AtEnd()) throw DocSetMissingException();
  const QString name = rows->TextColumn(QStringLiteral("name"));

  const TemplateOptions options = ReadTemplateOptions(*db, docSetID);
  if (options.templateSet.trimmed().isEmpty() || options.style.trimmed().isEmpty())
    return name + QStringLiteral(" : is missing template info.");
  // Looked up as stored: a trailing blank is part of the name.
  const auto kind = options.templateIsCustom ? zobTemplates::Custom : zobTemplates::BuiltIn;
  if (!zobTemplates::TemplateWithStyleExists(kind, options.templateSet, options.style))
    return name + QStringLiteral(" : has template info that doesn't match any existing templates");
  return QString("");
}

QStringList MissingTemplateInfoForDocSet(SQLiteDatabase* db, qint64 docSetID) {
  if (docSetID < 1) throw BadParametersException();
  QStringList problems;
  const QString own = MissingTemplateInfoForIndividualDocSet(db, docSetID);
  if (!own.isEmpty()) problems.append(own);

  // Only the sets linked directly; the order is that of the stored links.
  const RowSetRef links = SelectOrRaise(
      *db, "SELECT otherDocSetID FROM docSetOtherReferencedDocSets WHERE primaryDocSetID=" + QString::number(docSetID) +
               " ORDER BY id");
  for (; !links->AtEnd(); links->MoveNext()) {
    const QString problem =
        MissingTemplateInfoForIndividualDocSet(db, links->Int64Column(QStringLiteral("otherDocSetID")));
    if (!problem.isEmpty()) problems.append(problem);
    yieldPoint();
  }
  return problems;
}

}  // namespace DB_Routines
