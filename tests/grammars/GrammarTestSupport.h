#pragma once

#include "grammars/rbElementGrammars.h"

#include <QString>
#include <QStringList>
#include <initializer_list>

// Helpers for the grammar tables. Texts are written as the item files hold
// them, with visible marks: → a tab, ⏎ a line feed, ␣ a blank where it
// matters.
namespace grammartest {

using Grammar = rbElementGrammars::Declaration (*)(const QString&);

// A block text written with the marks.
QString block(const char* marked);

// The expected dictionary: "Key=value" entries written with the marks, a pass
// list as "Key=[{Sub=value|Sub=value}{...}]"; {"nil"} for no declaration.
QStringList fields(std::initializer_list<const char*> marked);

// The dictionary in the same form, entries sorted so that the key order of
// the grammar does not matter.
QStringList describe(const rbElementGrammars::Declaration& declaration);

// Expected entries with the marks resolved and sorted like describe().
QStringList sortedFields(QStringList expected);

// The grammar for a block kind word, as the dispatch names them.
Grammar grammarFor(const QString& blockKind);

}  // namespace grammartest

// Compares a grammar's answer with the expected entries of a data row.
#define ZOB_COMPARE_DECLARATION(declaration, expected) \
  QCOMPARE(grammartest::describe(declaration), grammartest::sortedFields(expected))
