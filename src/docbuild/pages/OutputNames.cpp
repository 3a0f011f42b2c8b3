/*
 * Makes folder and page names by swapping characters one for one, so "A/B" and "A B" both become
 * "A_B".
 */
#include "docbuild/pages/OutputNames.h"

namespace {

QString replaceSeparators(QString name) {
  name.replace(u' ', u'_');
  name.replace(u'/', u'_');
  name.replace(u'\\', u'_');
  name.replace(u':', u'_');
  return name;
}

}  // namespace

QString OutputFolderName(const QString& name, OutputFolderKind kind) {
  // Tested after the replacement: a name of one blank is "_" by then and is kept.
  const QString cleaned = replaceSeparators(name);
  if (cleaned.isEmpty() || cleaned == u"." || cleaned == u"..")
    return kind == OutputFolderKind::TopLevel ? QStringLiteral("Documentation") : QStringLiteral("Source");
  return cleaned;
}

QString OutputPageBaseName(const QString& itemName) { return replaceSeparators(itemName); }
