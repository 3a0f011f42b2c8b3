#include "SelectionTestSupport.h"
#include "support/TestDatabase.h"
#include "support/TestRegistry.h"

#include <QtTest>

using namespace SelectionTestSupport;

class ItemTypeLookupTest : public QObject {
  Q_OBJECT

 private slots:
  void typeNamesOfASet();
};

void ItemTypeLookupTest::typeNamesOfASet() {
  QVERIFY(zobElementSet().BuildItemTypeCheckLookup().isEmpty());

  TestDatabase db;
  execute(db.db(), {
      "INSERT INTO sources(id, name) VALUES (1, 'Types.xojo_project')",
      "INSERT INTO elements(id, sourceID, type, name, namespace) VALUES (1, 1, 1, 'Shape', ''),"
      " (2, 1, 1, 'Circle', 'Util'), (3, 1, 3, 'Util', ''), (4, 1, 1, 'HANDLER', ''), (5, 1, 2, 'Drawable', ''),"
      " (6, 1, 4, 'MainWin', ''), (7, 1, 6, 'Panel', ''), (8, 1, 8, 'HomePage', ''), (9, 1, 9, 'AskDialog', ''),"
      " (10, 1, 10, 'Footer', ''), (11, 1, 7, 'Res', '')",
      "INSERT INTO subelements(sourceID, elementID, type, name, scope, valueType, value) VALUES"
      " (1, 1, 4, 'Draw', 'Public', '', ''), (1, 1, 15, 'Kinds', 'Public', 'Integer', 'A'),"
      " (1, 3, 4, 'Help', 'Global', '', ''), (1, 3, 6, 'Count', 'Global', 'Integer', ''),"
      " (1, 3, 10, 'Handler', 'global', '', ''), (1, 3, 15, 'Colors', 'Global', 'Integer', 'Red'),"
      " (1, 3, 14, 'Point', 'Private', '', 'X As Integer')",
  });
  const auto set = zobElementSet::Load(&db.db(), 1, 0, zobElementSet::AllOfSource, false);
  const ItemTypeCheckLookup lookup = set->BuildItemTypeCheckLookup();

  // Kinds in the set's order; a class in a module only under its full name;
  // a module and a folder give none, their types do; only a global type
  // (scope in any case) also gives its bare name, and the class HANDLER,
  // visited first, keeps the spelling of the one key it shares with the
  // global delegate Handler.
  QCOMPARE(lookup.keys(), (QStringList{"HANDLER", "Shape", "Shape.Kinds", "Util.Circle", "Panel", "Drawable",
                                       "Util.Handler", "Util.Colors", "Colors", "Util.Point", "MainWin", "HomePage",
                                       "AskDialog", "Footer"}));
  for (const auto& [key, value] : lookup) QVERIFY2(value.isEmpty(), qPrintable(key));
}

ZOB_REGISTER_TEST(ItemTypeLookupTest)
#include "tst_ItemTypeLookup.moc"
