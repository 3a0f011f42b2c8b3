#include "projectreader/FileTypeRegistry.h"

#include "platform/TextCase.h"

#include <QSet>

FileTypeRegistry& FileTypeRegistry::Shared() {
  // Never destroyed: file-type records held in static storage withdraw their
  // registrations while the program ends, possibly after this would be gone.
  static FileTypeRegistry* registry = new FileTypeRegistry;
  return *registry;
}

quint64 FileTypeRegistry::Register(const Registration& registration) {
  const quint64 id = pNextId++;
  pEntries.append({id, registration});
  return id;
}

void FileTypeRegistry::Withdraw(quint64 id) {
  pEntries.removeIf([id](const auto& entry) { return entry.first == id; });
}

bool FileTypeRegistry::IsRegistered(const QString& displayName) const {
  for (const auto& entry : pEntries)
    if (textEquals(entry.second.displayName, displayName)) return true;
  return false;
}

QStringList FileTypeRegistry::Patterns(const QString& displayName) const {
  // A second record under a name already registered (as a dialog may build
  // for the database type) adds its extensions instead of hiding the first.
  QStringList patterns;
  QSet<QString> seen;
  for (const auto& entry : pEntries) {
    if (!textEquals(entry.second.displayName, displayName)) continue;
    for (QString extension : entry.second.extensions.split(QLatin1Char(';'))) {
      if (extension.startsWith(QLatin1Char('.'))) extension.remove(0, 1);
      if (extension.isEmpty() || seen.contains(textKey(extension))) continue;
      seen.insert(textKey(extension));
      patterns.append(QStringLiteral("*.") + extension);
    }
  }
  return patterns;
}

QStringList FileTypeRegistry::NameFilters(const QString& filterText) const {
  QStringList filters;
  QSet<QString> seen;
  for (const QString& name : filterText.split(QLatin1Char(';'))) {
    if (name.isEmpty() || seen.contains(textKey(name))) continue;
    seen.insert(textKey(name));
    const QStringList patterns = Patterns(name);
    if (patterns.isEmpty()) continue;
    filters.append(name + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) +
                   QLatin1Char(')'));
  }
  return filters;
}
