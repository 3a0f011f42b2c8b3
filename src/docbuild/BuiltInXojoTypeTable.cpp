#include "docbuild/BuiltInXojoTypeTable.h"

#include "docbuild/BundleTexts.h"
#include "platform/KillableThread.h"

#include <QChar>
#include <QList>

BuiltInXojoTypeTable& BuiltInXojoTypeTable::Shared() {
  static BuiltInXojoTypeTable table;
  return table;
}

void BuiltInXojoTypeTable::SetupBuiltInXojoTypes() {
  pXojoBuiltInTypes.emplace();
  Store(QString(""), u"Object");
  Store(QStringLiteral("Object"), u"Object");
  SetupBuiltinXojoTypesFromString(BundleTexts::Xojo_Builtin_Classes1());
  SetupBuiltinXojoTypesFromString(BundleTexts::Xojo_Builtin_Classes2());
  SetupBuiltinXojoTypesFromString(BundleTexts::Xojo_Builtin_DataTypes());
  SetupBuiltinXojoTypesFromString(BundleTexts::Xojo_Builtin_Interfaces());
  SetupBuiltinXojoTypesFromString(BundleTexts::Xojo_Builtin_Modules());
}

void BuiltInXojoTypeTable::SetupBuiltinXojoTypesFromString(const QString& list) {
  if (!pXojoBuiltInTypes) pXojoBuiltInTypes.emplace();
  const QChar tab(u'\t');
  for (QStringView line : QStringView(list).split(u'\n')) {
    line = line.trimmed();
    if (!line.isEmpty()) {
      const qsizetype firstTab = line.indexOf(tab);
      if (firstTab < 0) {
        Store(line.toString(), line);
      } else if (line.indexOf(tab, firstTab + 1) < 0) {
        Store(line.left(firstTab).trimmed().toString(), line.mid(firstTab + 1).trimmed());
      }
    }
    yieldPoint();
  }
}

QString BuiltInXojoTypeTable::LookupBuiltInXojoTypeURL(const QString& name) const {
  if (!pXojoBuiltInTypes) return QString("");
  const QString* url = pXojoBuiltInTypes->find(name);
  return url ? *url : QString("");
}

void BuiltInXojoTypeTable::Store(const QString& name, QStringView page) {
  QString url = LanguageReferenceBaseURL.toString();
  url.append(page);
  pXojoBuiltInTypes->insert(name, url);
}
