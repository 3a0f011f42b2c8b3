/*
 * Builds the SQL text that creates a document database: the statement for the version table, the
 * list for the remaining tables, and the insert of the version row. Nothing is executed or kept
 * here; each function returns fresh text, and running it is left to the caller. The version table
 * has to exist before the row statement can run. Rows refer to each other through plain integer
 * columns such as sourceID and elementID, with no foreign key declared, so SQLite neither rejects
 * an orphan nor removes dependants when a parent row is deleted.
 */
#include "database/zobSchema.h"

namespace zobSchema {

// Kept apart from the other tables, so a caller can create it by itself. The id column is an
// AUTOINCREMENT key, which is why VersionRowStatement can leave it out of its insert.
QString VersionTableStatement() {
  return QStringLiteral(
      "CREATE TABLE zobVersion(id integer PRIMARY KEY AUTOINCREMENT, dbFileVersion integer, major integer, "
      "minor integer, bug integer, stagecode integer, nonrelease integer, minAppVersion TEXT)");
}

// One complete statement per entry. The compiler joins adjacent literals with nothing between
// them, so a space exists only where a piece carries it: "sourceID integer," followed by
// "elementID integer" gives "sourceID integer,elementID integer". Tidying such spots, or the mixed
// case of the type names, changes the text that the structure check compares. Columns declared NOT
// NULL DEFAULT 0 become 0 when an insert omits them, but an explicit NULL is refused; the other
// columns accept NULL, except the id key, where NULL asks SQLite for a new id.
QStringList OtherTableStatements() {
  return {
      QStringLiteral("CREATE TABLE sources(id integer PRIMARY KEY AUTOINCREMENT, name text, saveinfo binary, "
                     "path text, modification timestamp, size integer, lastUpdated timestamp, marker text, "
                     "sortOrder INTEGER NOT NULL DEFAULT 0, elementsSortType INTEGER NOT NULL DEFAULT 0, "
                     "subElementsSortType INTEGER NOT NULL DEFAULT 0)"),
      QStringLiteral("CREATE TABLE sourceSubFiles(id integer PRIMARY KEY AUTOINCREMENT, sourceID integer, "
                     "name text, saveinfo binary, path text, modification timestamp, size integer, "
                     "lastUpdated timestamp)"),
      QStringLiteral("CREATE TABLE sourceInfoModuleDocs(id integer PRIMARY KEY AUTOINCREMENT, sourceID integer, "
                     "type integer, name text, contents text)"),
      QStringLiteral("CREATE TABLE elements(id integer PRIMARY KEY AUTOINCREMENT, sourceID integer, "
                     "type integer, name text, namespace text, encoding integer, scope text, superclass text, "
                     "interfaces text, objID integer, objContainerID integer, note TEXT, "
                     "sortOrder INTEGER NOT NULL DEFAULT 0)"),
      QStringLiteral("CREATE TABLE subelements (id integer PRIMARY KEY AUTOINCREMENT, sourceID integer,"
                     "elementID integer, otherSubElementID integer,type integer,name text,overloaded BOOLEAN,"
                     "encoding integer,scope text,valueType text,value text,dynamic boolean,parameters text, "
                     "alias text, lib text, soft boolean, comments text, note TEXT, sharedNote TEXT, "
                     "sortOrder INTEGER NOT NULL DEFAULT 0)"),
      QStringLiteral("CREATE TABLE constantInstances (id integer PRIMARY KEY AUTOINCREMENT, sourceID integer,"
                     "elementID integer,subElementID integer,platform text,language text,definition text, "
                     "sortOrder INTEGER NOT NULL DEFAULT 0)"),
      QStringLiteral("CREATE TABLE filters(id integer PRIMARY KEY AUTOINCREMENT, name text)"),
      QStringLiteral("CREATE TABLE filterSettings(id integer PRIMARY KEY AUTOINCREMENT, filterID integer, "
                     "name text, value INTEGER NOT NULL DEFAULT 0)"),
      QStringLiteral("CREATE TABLE docSets(id integer PRIMARY KEY AUTOINCREMENT, name text, "
                     "sourceSortType INTEGER NOT NULL DEFAULT 0, needsExport BOOLEAN NOT NULL DEFAULT 0, "
                     "lastExportSaveInfo BINARY, lastExportPath TEXT)"),
      QStringLiteral("CREATE TABLE docSetSources (id integer PRIMARY KEY AUTOINCREMENT, docSetID integer, "
                     "sourceID integer, marker text, folderName text, displayName text, "
                     "sortOrder INTEGER NOT NULL DEFAULT 0, elementsSortType INTEGER NOT NULL DEFAULT 0, "
                     "subElementsSortType INTEGER NOT NULL DEFAULT 0, "
                     "hasUnacknowledgedChanges BOOLEAN NOT NULL DEFAULT 0)"),
      QStringLiteral("CREATE TABLE docSetOptions (id integer PRIMARY KEY AUTOINCREMENT, docSetID integer, "
                     "name text, value text)"),
      QStringLiteral("CREATE TABLE docSetSourceOptions (id integer PRIMARY KEY AUTOINCREMENT, docSetID integer, "
                     "sourceID integer, name text, value text)"),
      QStringLiteral("CREATE TABLE docSetElements (id integer PRIMARY KEY AUTOINCREMENT, docSetID integer,"
                     "sourceID integer,elementID integer,type integer, sortOrder INTEGER NOT NULL DEFAULT 0)"),
      QStringLiteral("CREATE TABLE docSetSubElements (id integer PRIMARY KEY AUTOINCREMENT, docSetID integer,"
                     "sourceID integer,elementID integer,subElementID integer,type integer, "
                     "sortOrder INTEGER NOT NULL DEFAULT 0)"),
      QStringLiteral("CREATE TABLE docSetFields (id INTEGER PRIMARY KEY AUTOINCREMENT, docSetID INTEGER, "
                     "sourceID INTEGER, name TEXT, contents TEXT)"),
      QStringLiteral("CREATE TABLE docSetOtherReferencedDocSets (id integer PRIMARY KEY AUTOINCREMENT, "
                     "primaryDocSetID integer, otherDocSetID integer, path text, "
                     "exportedAfter BOOLEAN NOT NULL DEFAULT 0, sortOrder INTEGER NOT NULL DEFAULT 0)"),
  };
}

// The values must stay in the order of the column list. The first one comes from kFileVersion and
// the last from kMinAppVersion; only the five between them come from the argument. For major 3,
// minor 1, bug 2, stagecode 0 and nonrelease 7 the statement ends in VALUES(1,3,1,2,0,7,'2.0a1').
// The minimum version is placed between single quotes without escaping, so that constant must not
// contain a quote.
QString VersionRowStatement(const AppVersion& version) {
  // Numbers and the fixed version text are our own, so they are joined into
  // the statement.
  return QStringLiteral(
             "INSERT INTO zobVersion (dbFileVersion, major,minor,bug,stagecode,nonrelease,minAppVersion) VALUES(") +
         QString::number(kFileVersion) + ',' + QString::number(version.major) + ',' +
         QString::number(version.minor) + ',' + QString::number(version.bug) + ',' +
         QString::number(version.stageCode) + ',' + QString::number(version.nonRelease) + ",'" +
         QLatin1String(kMinAppVersion) + "')";
}

}  // namespace zobSchema
