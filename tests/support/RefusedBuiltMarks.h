#pragma once

#include <QString>
#include <QTest>

// The rows of a test of a built mark the database refuses: a trigger that
// refuses one half of it, the needs-rebuild flag cleared or the build folder
// kept. Either alone must leave the set as it was.
inline void AddRefusedBuiltMarkRows() {
  QTest::addColumn<QString>("refusal");
  QTest::newRow("the flag refused")
      << "CREATE TRIGGER refuse BEFORE UPDATE OF needsExport ON docSets WHEN NEW.needsExport=0 "
         "BEGIN SELECT RAISE(ABORT, 'refused'); END";
  QTest::newRow("the folder refused")
      << "CREATE TRIGGER refuse BEFORE UPDATE OF lastExportPath ON docSets BEGIN SELECT RAISE(ABORT, 'refused'); END";
}
