#pragma once

#include "platform/RuntimeException.h"

#include <QString>
#include <QStringList>
#include <QtGlobal>

class SQLiteDatabase;

// The check before a build that a documentation set, and every set it links
// to directly, names a template set and a style that are loaded. It sits
// here beside the registry it asks, not with the other database routines,
// which come before the template folder.
namespace DB_Routines {

// A documentation-set id with no docSets row.
ZOB_DECLARE_EXCEPTION(DocSetMissingException, RuntimeException);

// The problem texts of the set and then of the sets it links to directly (in
// the order the links were stored); empty when all are fine. Raises
// BadParametersException for an id below 1, NilObjectException for a null
// connection, DocSetMissingException when the set or a linked set has no
// row, and DatabaseOperationFailedException (with the database's message)
// when a query fails.
QStringList MissingTemplateInfoForDocSet(SQLiteDatabase* db, qint64 docSetID);

// The problem text of that one set, or the empty text when it is fine: its
// name followed by " : is missing template info." when the template set or
// the style option is blank, or by " : has template info that doesn't match
// any existing templates" when no loaded set of that kind and name has that
// style. Raises as MissingTemplateInfoForDocSet does.
QString MissingTemplateInfoForIndividualDocSet(SQLiteDatabase* db, qint64 docSetID);

}  // namespace DB_Routines
