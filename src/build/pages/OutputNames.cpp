/*
 * Turns names into output folder and page names, one underscore for each replaced character: "A/B:
 * C" becomes "A_B__C".
 */
#include "build/pages/OutputNames.h"

namespace {

QString replaceSeparators(QString name) {
  name.replace(u' ', u'_');
  name.replace(u'/', u'_');
  name.replace(u'\\', u'_');
  name.replace(u':', u'_');
  return name;
}

}  // namespace

QString OutputFolderName(const QString& name) { return replaceSeparators(name); }

QString OutputPageBaseName(const QString& itemName) { return replaceSeparators(itemName); }
