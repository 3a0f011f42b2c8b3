#pragma once

#include <QString>

// Names of output folders and generated pages made from names the user or
// the project chose. Every folder name goes through OutputFolderName, so a
// rule for names a file system cannot take is added in one place.

// What an output folder holds, which names the folder when its own name
// cannot serve.
enum class OutputFolderKind {
  Source,    // the pages of one source: "Source"
  TopLevel,  // the folders of every source of a set: "Documentation"
};

// The name with every blank, "/", "\" and ":" replaced by "_", in that order.
// A name that is then empty, "." or ".." would name the folder it is made in
// or its parent, so the kind's name stands in for it.
QString OutputFolderName(const QString& name, OutputFolderKind kind = OutputFolderKind::Source);
// An item name as the base name of its page: the same replacements; full
// stops and every other character stay.
QString OutputPageBaseName(const QString& itemName);
