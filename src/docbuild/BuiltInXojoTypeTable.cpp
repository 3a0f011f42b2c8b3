/*
 * Turns text lists of type names into a map from name to documentation page, then answers lookups
 * with a page or a full URL. Setup fills the map through one line parser shared by the lists; a
 * lookup made before any list is stored finds nothing and returns an empty string.
 */
#include "docbuild/BuiltInXojoTypeTable.h"

#include "docbuild/BundleTexts.h"
#include "platform/KillableThread.h"

#include <QChar>
#include <QList>

// Built on the first call; C++ makes that initialization happen once even when threads race to it.
BuiltInXojoTypeTable& BuiltInXojoTypeTable::Shared() {
  static BuiltInXojoTypeTable table;
  return table;
}

void BuiltInXojoTypeTable::SetupBuiltInXojoTypes() {
  // Starts from an empty map, so running the setup again drops earlier entries.
  pXojoBuiltInTypes.emplace();
  Store(QString(""), u"Object");
  Store(QStringLiteral("Object"), u"Object");
  SetupBuiltinXojoTypesFromString(BundleTexts::Xojo_Builtin_Classes1());
  SetupBuiltinXojoTypesFromString(BundleTexts::Xojo_Builtin_Classes2());
  SetupBuiltinXojoTypesFromString(BundleTexts::Xojo_Builtin_DataTypes());
  SetupBuiltinXojoTypesFromString(BundleTexts::Xojo_Builtin_Interfaces());
  SetupBuiltinXojoTypesFromString(BundleTexts::Xojo_Builtin_Modules());
  // The further names never replace one of the lists above: a name those
  // lists give keeps its page.
  pFrameworkNames = CIDictionary<bool>();
  ForEachEntry(BundleTexts::Xojo_Builtin_Framework(), [this](QStringView name, QStringView page) {
    const QString key = name.toString();
    // Framework entries stored earlier in this loop count too, so a name repeated in that list
    // keeps its first page and pFrameworkNames holds just the names added here.
    if (pXojoBuiltInTypes->hasKey(key)) return;
    Store(key, page);
    pFrameworkNames.insert(key, true);
  });
}

void BuiltInXojoTypeTable::SetupBuiltinXojoTypesFromString(const QString& list) {
  if (!pXojoBuiltInTypes) pXojoBuiltInTypes.emplace();
  ForEachEntry(list, [this](QStringView name, QStringView page) { Store(name.toString(), page); });
}

// Trimming comes before the tab search, so "Name" and "Name" with a trailing tab both give the
// name as its own page. One inner tab splits name from page; a line with two or more is skipped.
void BuiltInXojoTypeTable::ForEachEntry(const QString& list,
                                        const std::function<void(QStringView, QStringView)>& store) {
  const QChar tab(u'\t');
  for (QStringView line : QStringView(list).split(u'\n')) {
    line = line.trimmed();
    if (!line.isEmpty()) {
      const qsizetype firstTab = line.indexOf(tab);
      if (firstTab < 0) {
        store(line, line);
      } else if (line.indexOf(tab, firstTab + 1) < 0) {
        store(line.left(firstTab).trimmed(), line.mid(firstTab + 1).trimmed());
      }
    }
    yieldPoint();
  }
}

QString BuiltInXojoTypeTable::LookupBuiltInXojoTypePage(const QString& name) const {
  if (!pXojoBuiltInTypes) return QString("");
  const QString* page = pXojoBuiltInTypes->find(name);
  return page ? *page : QString("");
}

// Joins the two parts with no separator: "docs/" and "Object" give "docs/Object", so baseURL must
// bring its own trailing slash.
QString BuiltInXojoTypeTable::LookupBuiltInXojoTypeURL(const QString& name, QStringView baseURL) const {
  const QString page = LookupBuiltInXojoTypePage(name);
  if (page.isEmpty()) return QString("");
  QString url;
  url.reserve(baseURL.size() + page.size());
  url.append(baseURL);
  url.append(page);
  return url;
}

// Needs the map to exist already; both setup methods create it before they store.
void BuiltInXojoTypeTable::Store(const QString& name, QStringView page) { pXojoBuiltInTypes->insert(name, page.toString()); }
