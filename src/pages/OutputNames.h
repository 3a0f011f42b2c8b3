#pragma once

#include <QString>

// Names of output folders and generated pages made from names the user or
// the project chose, and the links that name them. Every folder name goes
// through OutputFolderName, so a rule for names a file system cannot take is
// added in one place; every link to a written file goes through
// EncodeLinkPath, so a name holding "#", "%", "?", quotes or "&" stays part of
// its path.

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
// An item name as the base name of its page: the same replacements, and NUL
// and the other control characters, which no file name (or none on many
// file systems) can hold, as "_" too; full stops and every other character
// stay. A name that is then empty or starts with a full stop (".", "..", a
// hand-edited ".Hidden") would give a file that systems hide, so "_" is put
// in front of it.
QString OutputPageBaseName(const QString& itemName);

// The longest file name a page gets, in UTF-8 bytes with its ".html" and
// its counter: well below the 255 that file systems take, so that the
// temporary names writers make beside a file fit as well.
inline constexpr qsizetype kMaxPageFileNameBytes = 200;
// The unique name (without ".html") of the page that is the count-th given
// the base name: the base name itself for the first, then with "-" and the
// count. A name whose file name would be longer than kMaxPageFileNameBytes
// keeps as much of the base name as fits, cut between characters, then "~"
// and eight hex digits of a hash of the whole base name, then the counter;
// so the same base name gives the same file name in every build, and the
// pages of one long name share the part kept.
QString CountedPageName(const QString& baseName, qint64 count);

// The path with each "/"-separated segment percent-encoded as a URL
// component: letters, digits and "-", ".", "_", "~" stay, everything else,
// "#" and "%" among it, is encoded. A scheme and "://" at its start stay.
QString EncodeLinkPath(const QString& path);
// The link to a page of the same folder, and to an anchor on it when one is
// given. The file name and the anchor are encoded apart, so the "#" between
// them is the only one left as it is.
QString PageLink(const QString& fileName, const QString& anchor = QString());
