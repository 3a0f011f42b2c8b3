#pragma once

#include "platform/sqlite/SQLiteDatabase.h"
#include "toolkit/ListBox.h"

#include <QStringList>

// A source written row by row, for the element set list and its hosts:
//   class Widget (1): overloads Foo(a As Integer, b As String) (11) and
//     Foo() (12), Baz() (13), property Size (14), an unnamed property (15),
//     constant kMax (16), event definition Changed (17), shared method Make
//     (18), external method Beep (19), delegate Callback (20), private
//     method Hidden (21)
//   class Alpha (2): no members       class Noted (3): only a note (31)
//   interface IShape (4): only a property (41)
//   interface IRun (5): methods Run (51) and Stop (52)
//   module Util.Tools (6), window MainWindow (7): one public member of every
//     kind but notes, named "m" and the kind code, with row id 100 times the
//     element's plus the kind code
//   folder Res (8)    menu MainMenuBar (9)
//   info pages: note Intro, note Licence
namespace HandBuiltSource {

// Writes the rows as source 1 of the database.
void Seed(SQLiteDatabase& db);

// Runs the statements; raises RuntimeException with the database's message
// when one fails.
void Execute(SQLiteDatabase& db, const QStringList& statements);

// A list's rows, one line each: the first cell indented by two blanks per
// depth, after "+" for a closed folder, "-" for an open one and a blank
// otherwise.
QStringList TreeRows(const ListBox& list);

// The first row, from `from` on, whose first cell holds the text; -1 for
// none.
int RowWithText(const ListBox& list, const QString& text, int from = 0);

}  // namespace HandBuiltSource
