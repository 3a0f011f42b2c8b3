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
//   kinds   [name, 1 for an element kind else 0] per kind, as pages name it
//   owners  owner names: an element's module, a member's element
//   others  links to the index files of the set's other sources
//   items   [name, kind, owner, link] per item, kind and owner as positions
//           in their tables, the link relative to the source's folder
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
// documented at one place (overloads) are listed once.
QByteArray Build(const DocSetSourceContents& contents, const zobSourceDocOutput& output, const QStringList& others);

// Appends the text as a double-quoted script string literal.
void AppendStringLiteral(QByteArray& out, QStringView text);

}  // namespace SearchIndex
