#include "platform/sqlite/DatabaseRecord.h"

#include "platform/TextCase.h"

#include <QHash>

const QString& DatabaseRecord::NameOf(const char* name, size_t capacity) {
  thread_local QHash<const char*, QString> names;
  const qsizetype size = static_cast<qsizetype>(qstrnlen(name, capacity));
  auto it = names.find(name);
  // The text is checked as well as the address: an array that is not a
  // literal may hold another name by the next call.
  if (it == names.end() || *it != QLatin1StringView(name, size)) it = names.insert(name, QString::fromUtf8(name, size));
  return *it;
}

qsizetype DatabaseRecord::PositionOf(const QString& name) const {
  for (size_t i = 0; i < pValues.size(); ++i)
    if (textEquals(pValues[i].first, name)) return static_cast<qsizetype>(i);
  return -1;
}

void DatabaseRecord::Set(const QString& name, QVariant value) {
  const qsizetype at = PositionOf(name);
  if (at >= 0)
    pValues[static_cast<size_t>(at)].second = std::move(value);
  else
    pValues.emplace_back(name, std::move(value));
}

QVariant DatabaseRecord::Value(const QString& name) const {
  const qsizetype at = PositionOf(name);
  return at < 0 ? QVariant() : pValues[static_cast<size_t>(at)].second;
}
