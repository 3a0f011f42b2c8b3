#pragma once

#include <QString>

// Names of output folders and generated pages made from names the user or
// the project chose. Every folder name goes through OutputFolderName, so a
// rule for names a file system cannot take is added in one place.

// The name with every blank, "/", "\" and ":" replaced by "_", in that order.
QString OutputFolderName(const QString& name);
// An item name as the base name of its page: the same replacements; full
// stops and every other character stay.
QString OutputPageBaseName(const QString& itemName);
