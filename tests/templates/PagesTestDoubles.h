#pragma once

#include "pages/DocSetSourceContents.h"
#include "pages/zobSourceDocOutput.h"
#include "platform/CIDictionary.h"
#include "selection/ItemTypeCheckLookup.h"

#include <QList>
#include <QPair>
#include <QString>

// A source's contents with info fields and notes set by the test, without a
// database behind them.
class StubSourceContents : public DocSetSourceContents {
 public:
  StubSourceContents() : DocSetSourceContents(nullptr, 0, 0, QString(), QString(), QString()) {}
  QString GetInfoField(const QString& name) const override { return fields.value(name); }
  QString GetInfoNote(const QString& name) const override { return notes.value(name); }
  bool HasInfoField(const QString& name) const override { return fields.hasKey(name); }
  bool HasInfoNote(const QString& name) const override { return notes.hasKey(name); }

  CIDictionary<QString> fields;
  CIDictionary<QString> notes;
};

// A page output whose breadcrumb chain the test sets: (display name, file
// name), position 1 outermost.
class StubPageOutput : public zobSourceDocOutput {
 public:
  StubPageOutput() : zobSourceDocOutput(QString(), ItemTypeCheckLookup()) {}
  qint64 CountFilesInCurrentHeirarchy() const override { return chain.size(); }
  QString DisplayNameForFileInHeirarchy(qint64 position1) const override {
    return InRange(position1) ? chain[position1 - 1].first : QString();
  }
  QString FileNameForFileInHeirarchy(qint64 position1) const override {
    return InRange(position1) ? chain[position1 - 1].second : QString();
  }

  QList<QPair<QString, QString>> chain;

 private:
  bool InRange(qint64 position1) const { return position1 >= 1 && position1 <= chain.size(); }
};
