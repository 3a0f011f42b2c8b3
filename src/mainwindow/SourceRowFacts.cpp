/*
 * Converts a stored source row into typed facts, decoding its saved location and parsing its
 * dates.
 */
#include "mainwindow/SourceRowFacts.h"

#include "platform/Base64Lines.h"

SourceRowFacts SourceRowFacts::Read(const SourceRows::Row& row) {
  SourceRowFacts facts;
  facts.saveInfo = DecodeBase64Lines(row.saveInfo);
  facts.path = row.path;
  facts.modification = ReadDate(row.modification);
  facts.size = static_cast<quint64>(row.size);
  facts.lastUpdated = ReadDate(row.lastUpdated);
  return facts;
}

QDateTime SourceRowFacts::ReadDate(const QString& text) {
  if (text.trimmed().isEmpty()) return QDateTime();
  // Text in another format gives an invalid QDateTime, just like empty text.
  return QDateTime::fromString(text.trimmed(), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}
