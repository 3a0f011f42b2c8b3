#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QStringView>

class DocSetProcessor;
class DocSetSourceContents;
class zobSourceDocOutput;

// The search index of a source: a script file written beside its pages that
// hands the pages' search box every element and member the set takes from
// the source. Pages opened as files may not fetch data, but they may run a
// script, so the index is a script that appends one object to the global
// array `ZobrinSearchIndex`:
//
//   source  the source's name, as its pages show it
//   kinds   [words, 1 for an element kind else 0] per kind, the kind in
//           words ("Shared method", "Class")
//   owners  owner names: an element's module, a member's element, each its
//           full name, so an item's qualified name is its owner's, a dot and
//           its own ("Geometry.Circle.Area"), or its own without an owner
//   others  links to the index files of the set's other sources
//   items   [name, kind, owner, link, summary, marks] per item, kind and
//           owner as positions in their tables, the link relative to the
//           source's folder. The summary is the item's one-line description
//           as plain text, cut at a word after kSummaryLength characters;
//           marks add 1 for Private, 2 for Protected and 4 for an item its
//           author marked Hidden. Trailing values that are empty or 0 are
//           left off (a summary is written empty before marks).
//
// Every text is a string literal in which quotes, backslashes, "<", control
// characters and every character beyond ASCII are escapes, so no name can
// end the literal, the script, or read differently in another encoding.
namespace SearchIndex {

// Adds the index file to every output whose pages asked for it, under each
// name they asked for; once all pages are rendered, so every page is known.
void AddIndexFiles(const DocSetProcessor& processor);

// The index of one source; `others` are the links of the other sources'
// indexes, seen from this source's folder. An item documented on no page
// (nor, for a member, its element's) is left out, and members of one name
// documented at one place (overloads) are listed once: with the first
// summary one of them has, and a mark only when every one of them has it.
// Worked out on up to `wantedThreads` threads; the output is only read.
QByteArray Build(const DocSetSourceContents& contents, const zobSourceDocOutput& output, const QStringList& others,
                 int wantedThreads = 1);

// The longest summary the index holds, before its closing ellipsis.
constexpr int kSummaryLength = 100;

// An item's description as the index holds it: the summary line with the
// marks of Markdown taken off ("`Draw`" reads "Draw", "[text](link)"
// "text"), blanks run together, cut at the last blank before
// kSummaryLength characters with an ellipsis after it.
QString PlainSummary(const QString& line);

// Appends the text as a double-quoted script string literal.
void AppendStringLiteral(QByteArray& out, QStringView text);

}  // namespace SearchIndex
