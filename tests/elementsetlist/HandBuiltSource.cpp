/*
 * Fills a database with a small fixed source through plain SQL, and turns a list box into text
 * that tests can compare. Seed generates the members of elements 6 and 7, adds them to its literal
 * rows and passes all statements to Execute, which runs them in order. TreeRows and RowWithText
 * only read the list and see just the rows it has at that moment, so what lies under a closed
 * folder is not found until the folder is opened.
 */
#include "elementsetlist/HandBuiltSource.h"

#include "platform/RuntimeException.h"

namespace HandBuiltSource {

// Stops at the first failure. No transaction is opened here, so this function does not undo the
// statements that ran before it.
void Execute(SQLiteDatabase& db, const QStringList& statements) {
  for (const QString& statement : statements)
    if (!db.SQLExecute(statement)) throw RuntimeException("cannot run " + statement + ": " + db.ErrorMessage());
}

void Seed(SQLiteDatabase& db) {
  QStringList everyKind;
  // Element 6 and kind 4, for example, give the row (604, 1, 6, 4, 'm4', 'Public', '', '', '').
  // Kind 7, notes, is left out, so each of the two elements gets 14 members.
  for (qint64 element : {6, 7})
    for (qint64 kind = 1; kind <= 15; ++kind)
      if (kind != 7)
        everyKind.append(QString("(%1, 1, %2, %3, 'm%3', 'Public', '', '', '')")
                             .arg(element * 100 + kind).arg(element).arg(kind));
  Execute(db, {
      "INSERT INTO sources(id, name) VALUES (1, 'Hand.xojo_project')",
      "INSERT INTO sourceInfoModuleDocs(id, sourceID, type, name, contents) VALUES"
      " (201, 1, 7, 'Intro', 'hello'), (202, 1, 7, 'Licence', 'free')",
      "INSERT INTO elements(id, sourceID, type, name, namespace, scope, objID) VALUES"
      " (1, 1, 1, 'Widget', '', 'Public', 101), (2, 1, 1, 'Alpha', '', 'Public', 102),"
      " (3, 1, 1, 'Noted', '', 'Public', 103), (4, 1, 2, 'IShape', '', 'Public', 104),"
      " (5, 1, 2, 'IRun', '', 'Public', 105), (6, 1, 3, 'Tools', 'Util', 'Public', 106),"
      " (7, 1, 4, 'MainWindow', '', 'Public', 107), (8, 1, 7, 'Res', '', '', 108),"
      " (9, 1, 5, 'MainMenuBar', '', '', 109)",
      "INSERT INTO subelements(id, sourceID, elementID, type, name, scope, valueType, value, parameters) VALUES"
      " (11, 1, 1, 4, 'Foo', 'Public', '', '', 'a As Integer, b As String'),"
      " (12, 1, 1, 4, 'Foo', 'Public', '', '', ''), (13, 1, 1, 4, 'Baz', 'Public', '', '', ''),"
      " (14, 1, 1, 6, 'Size', 'Public', 'Integer', '', ''), (15, 1, 1, 6, '', 'Public', 'Integer', '', ''),"
      " (16, 1, 1, 1, 'kMax', 'Public', 'Integer', '3', ''), (17, 1, 1, 5, 'Changed', 'Public', '', '', ''),"
      " (18, 1, 1, 9, 'Make', 'Public', '', '', ''), (19, 1, 1, 8, 'Beep', 'Public', '', '', ''),"
      " (20, 1, 1, 10, 'Callback', 'Public', '', '', ''),"
      " (31, 1, 3, 7, 'About', 'Public', '', '', ''), (41, 1, 4, 6, 'Area', 'Public', 'Double', '', ''),"
      " (21, 1, 1, 4, 'Hidden', 'Private', '', '', ''), (51, 1, 5, 4, 'Run', 'Public', '', '', ''),"
      " (52, 1, 5, 4, 'Stop', 'Public', '', '', ''), " + everyKind.join(", "),
  });
}

QStringList TreeRows(const ListBox& list) {
  QStringList rows;
  for (int row = 0; row < list.RowCount(); ++row) {
    // An open row "Widget" at depth 1 becomes "  -Widget": two blanks for the depth, then the
    // mark.
    const QString mark = !list.RowIsFolder(row) ? " " : list.Expanded(row) ? "-" : "+";
    rows.append(QString(list.RowDepth(row) * 2, ' ') + mark + list.Cell(row, 0));
  }
  return rows;
}

// The row `from` is searched too, and the text must match in full, including case.
int RowWithText(const ListBox& list, const QString& text, int from) {
  for (int row = from; row < list.RowCount(); ++row)
    if (list.Cell(row, 0) == text) return row;
  return -1;
}

}  // namespace HandBuiltSource
