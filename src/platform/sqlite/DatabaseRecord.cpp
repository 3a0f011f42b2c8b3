#include "platform/sqlite/DatabaseRecord.h"

#include "platform/TextCase.h"

#include <QByteArray>
#include <QHash>
#include <cstring>

DatabaseRecord::Name DatabaseRecord::NameOf(const char* name, size_t capacity) {
  struct Known {
    QByteArray bytes;
    QString text;
    quint64 bit;
  };
  thread_local QHash<const char*, Known> names;
  const size_t size = qstrnlen(name, capacity);
  // The bytes are checked as well as the address: an array that is not a
  // literal may hold another name by the next call.
  if (const auto it = names.constFind(name);
      it != names.cend() && size_t(it->bytes.size()) == size && std::memcmp(it->bytes.constData(), name, size) == 0)
    return {it->text, it->bit};
  const QByteArray bytes(name, static_cast<qsizetype>(size));
  const QString text = QString::fromUtf8(bytes);
  const Known& known = *names.insert(name, Known{bytes, text, NameBit(text)});
  return {known.text, known.bit};
}

quint64 DatabaseRecord::NameBit(const QString& name) {
  // Two ASCII names are equal without regard to case only at one length and
  // with one first letter; a name with any other character may equal names
  // of other lengths and initials, and so shares every bit.
  const qsizetype size = name.size();
  const QChar* text = name.constData();
  for (qsizetype i = 0; i < size; ++i)
    if (text[i].unicode() >= 0x80) return ~quint64(0);
  if (size == 0) return 1;
  const unsigned first = text[0].unicode();
  const unsigned initial = first >= 'A' && first <= 'Z' ? first + 0x20 : first;
  return quint64(1) << ((initial * 7 + static_cast<unsigned>(size)) % 64);
}

qsizetype DatabaseRecord::PositionOf(const QString& name, qsizetype guess) const {
  if (guess >= 0 && guess < Count() && NameAt(guess) == name) return guess;
  if ((pNameBits & NameBit(name)) == 0) return -1;
  for (size_t i = 0; i < pValues.size(); ++i)
    if (textEquals(pValues[i].first, name)) return static_cast<qsizetype>(i);
  return -1;
}

void DatabaseRecord::Set(Name name, QVariant value) {
  // A name new to the record, as most are, is known so by its bit alone.
  const qsizetype at = (pNameBits & name.bit) == 0 ? -1 : PositionOf(name.text);
  if (at >= 0)
    pValues[static_cast<size_t>(at)].second = std::move(value);
  else {
    pValues.emplace_back(name.text, std::move(value));
    pNameBits |= name.bit;
  }
}

QVariant DatabaseRecord::Value(const QString& name) const {
  const qsizetype at = PositionOf(name);
  return at < 0 ? QVariant() : pValues[static_cast<size_t>(at)].second;
}
