#include "mainwindow/SourceRowFacts.h"

#include "platform/Base64Lines.h"
#include "platform/sqlite/RowSet.h"

SourceRowFacts SourceRowFacts::Read(const RowSet& row) {
  SourceRowFacts facts;
  facts.saveInfo = DecodeBase64Lines(row.TextColumn(QStringLiteral("saveinfo")));
  facts.path = row.TextColumn(QStringLiteral("path"));
  facts.modification = ReadDate(row.TextColumn(QStringLiteral("modification")));
  facts.size = static_cast<quint64>(row.Int64Column(QStringLiteral("size")));
  facts.lastUpdated = ReadDate(row.TextColumn(QStringLiteral("lastUpdated")));
  return facts;
}

QDateTime SourceRowFacts::ReadDate(const QString& text) {
  if (text.trimmed().isEmpty()) return QDateTime();
  return QDateTime::fromString(text.trimmed(), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}
