/*
 * Fills a test database with fixed rows and reads back which row ids each table holds, so that a
 * test can compare the ids before a delete with those after it. The constructor sends the seed
 * through execute(), ids() takes the snapshot, and without() turns an earlier snapshot into the
 * expected one. The table list and the seed belong together: ids() looks only at the listed
 * tables, and the seed puts rows into each of them.
 */
#include "SeededDatabase.h"

namespace {

// A table left out here is missing from every snapshot, so a delete that wrongly touched it would
// go unnoticed.
const QStringList kTables = {
    "sources", "sourceSubFiles", "sourceInfoModuleDocs", "elements", "subelements", "constantInstances",
    "filters", "filterSettings", "docSets", "docSetSources", "docSetOptions", "docSetSourceOptions",
    "docSetElements", "docSetSubElements", "docSetFields", "docSetOtherReferencedDocSets",
};

// One INSERT per table, with parents ahead of the rows that refer to them. Constant instance 32,
// for example, names source 1, element 11 and subelement 21, so changing an id means changing each
// reference to it.
const QStringList kSeed = {
    "INSERT INTO sources(id, name, path, modification, size, lastUpdated) VALUES"
    " (1, 'One.xojo_project', '/p/One.xojo_project', '2020-01-01 10:00:00', 100, '2020-01-02 10:00:00'),"
    " (2, 'Two.xojo_project', '/p/Two.xojo_project', '2021-03-04 05:06:07', 200, '2021-03-05 05:06:07')",
    "INSERT INTO sourceSubFiles(id, sourceID, name) VALUES (141, 1, 'a'), (142, 2, 'b')",
    "INSERT INTO sourceInfoModuleDocs(id, sourceID, type, name, contents) VALUES"
    " (151, 1, 7, 'Intro', 'one'), (152, 2, 7, 'Intro', 'two')",
    "INSERT INTO elements(id, sourceID, type, name, namespace, objID) VALUES"
    " (11, 1, 1, 'Alpha', '', 501), (12, 1, 3, 'Beta', '', 502), (13, 2, 1, 'Gamma', '', 503)",
    "INSERT INTO subelements(id, sourceID, elementID, type, name) VALUES"
    " (21, 1, 11, 1, 'kLimit'), (22, 1, 11, 4, 'Run'), (23, 1, 12, 4, 'Go'), (24, 2, 13, 1, 'kOther')",
    "INSERT INTO constantInstances(id, sourceID, elementID, subElementID, platform, definition) VALUES"
    " (31, 1, 11, 21, 'Any', '1'), (32, 1, 11, 21, 'Mac', '2'), (33, 2, 13, 24, 'Any', '3')",
    "INSERT INTO filters(id, name) VALUES (41, 'Everything'), (42, 'Public only')",
    "INSERT INTO filterSettings(id, filterID, name, value) VALUES"
    " (51, 41, 'k1', 0), (52, 41, 'k2', 1), (53, 42, 'k1', 2), (54, 42, 'k2', 3)",
    "INSERT INTO docSets(id, name) VALUES (61, 'Manual'), (62, 'Reference'), (63, 'Index')",
    "INSERT INTO docSetSources(id, docSetID, sourceID) VALUES (71, 61, 1), (72, 61, 2), (73, 62, 1), (74, 63, 2)",
    "INSERT INTO docSetOptions(id, docSetID, name, value) VALUES"
    " (81, 61, 'style', 'a'), (82, 61, 'templateSet', 'b'), (83, 62, 'style', 'c')",
    "INSERT INTO docSetSourceOptions(id, docSetID, sourceID) VALUES (91, 61, 1), (92, 61, 2), (93, 62, 1)",
    "INSERT INTO docSetElements(id, docSetID, sourceID, elementID, type) VALUES"
    " (101, 61, 1, 11, 1), (102, 61, 2, 13, 1), (103, 62, 1, 11, 1), (104, 62, 1, 12, 3)",
    "INSERT INTO docSetSubElements(id, docSetID, sourceID, elementID, subElementID, type) VALUES"
    " (111, 61, 1, 11, 21, 1), (112, 61, 2, 13, 24, 1), (113, 62, 1, 11, 22, 4), (114, 62, 1, 12, 23, 4)",
    "INSERT INTO docSetFields(id, docSetID, sourceID) VALUES (121, 61, 1), (122, 62, 1)",
    "INSERT INTO docSetOtherReferencedDocSets(id, primaryDocSetID, otherDocSetID) VALUES"
    " (131, 61, 62), (132, 62, 61), (133, 63, 62)",
};

}  // namespace

// A failing seed raises out of the constructor, so no test gets a half-filled database.
SeededDatabase::SeededDatabase() { execute(kSeed); }

void SeededDatabase::execute(const QStringList& statements) {
  if (!db().ExecuteAll(statements)) throw RuntimeException("seeding failed: " + db().ErrorMessage());
}

RowIds SeededDatabase::ids() {
  RowIds ids;
  for (const QString& table : kTables) {
    // Creates the entry even for an empty table, so a table that lost all its rows compares as an
    // empty list and not as a missing key.
    QList<qint64>& list = ids[table];
    RowSetRef rows = db().SQLSelect("SELECT id FROM " + table + " ORDER BY id");
    // A failed select must not pass for an empty table, which would look like a delete that
    // worked.
    if (!rows) throw RuntimeException("cannot read " + table);
    for (; !rows->AtEnd(); rows->MoveNext()) list.append(rows->Int64Column("id"));
  }
  return ids;
}

// Works on its own copy, so the caller's snapshot can be used again. Taking {"filters": {41}} out
// of the seed's ids leaves filters with {42}. A table whose ids are all taken out keeps an empty
// list, as ids() reports it.
RowIds without(RowIds before, const RowIds& removed) {
  for (auto it = removed.begin(); it != removed.end(); ++it)
    for (qint64 id : it.value())
      // An expectation naming a row the seed does not hold is a typo in the test.
      if (before[it.key()].removeAll(id) != 1) throw RuntimeException("no row " + QString::number(id) + " in " + it.key());
  return before;
}
