#include "platform/sqlite/DatabaseRecord.h"

#include "platform/TextCase.h"

#include <QByteArray>
#include <QHash>
#include <cstring>

const QString& DatabaseRecord::NameOf(const char* name, size_t capacity) {
  struct Known {
    QByteArray bytes;
    QString text;
  };
  thread_local QHash<const char*, Known> names;
  const size_t size = qstrnlen(name, capacity);
  // The bytes are checked as well as the address: an array that is not a
  // literal may hold another name by the next call.
  if (const auto it = names.constFind(name);
      it != names.cend() && size_t(it->bytes.size()) == size && std::memcmp(it->bytes.constData(), name, size) == 0)
    return it->text;
  const QByteArray bytes(name, static_cast<qsizetype>(size));
  return names.insert(name, Known{bytes, QString::fromUtf8(bytes)})->text;
}

qsizetype DatabaseRecord::PositionOf(const QString& name, qsizetype guess) const {
  if (guess >= 0 && guess < Count() && NameAt(guess) == name) return guess;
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
