#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <utility>

class DocSetProcessor;
class DocSetSourceContents;
class zobSourceDocOutput;

// The project tree of a source: a script file written beside its pages that
// hands the pages' tree view the source's folders, modules and elements as
// the project's navigator arranges them (ProjectOutline). Like the search
// index, it is a script that appends one object to a global array,
// `ZobrinTree`, so that pages opened as files can load it:
//
//   source  the source's name, as its pages show it
//   kinds   the kinds' names, as pages name them ("Folder" for a folder)
//   pages   the set's overview pages, each [file name, title], the file
//           in the source's folder
//   tree    the top's entries, each [name, kind, link, scope, children]:
//           kind a position in kinds, link relative to the source's folder
//           ("" for a folder or an element without a page), scope 1 for
//           Private, 2 for Protected, else 0; children, an array of entries
//           of the same form, only where there are any
//
// Texts are string literals as the search index writes them.
namespace NavTree {

// Adds the tree file to every output whose pages asked for it, under each
// name they asked for, once all pages are rendered.
void AddTreeFiles(const DocSetProcessor& processor);

// The tree of one source.
// `pages` are the overview pages of the set ([file name, title]), which the
// tree lists above the source's items.
QByteArray Build(const DocSetSourceContents& contents, const zobSourceDocOutput& output,
                 const QList<std::pair<QString, QString>>& pages = {});

}  // namespace NavTree
