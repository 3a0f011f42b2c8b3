#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QFile>
#include <QString>
#include <QtTest>

// Edits of files on disk as a user's tools make them, for tests of what
// notices them.
namespace FileEdits {

inline void SetModified(const QString& path, const QDateTime& moment) {
  QFile file(path);
  QVERIFY2(file.open(QIODevice::ReadWrite), qPrintable(path));
  QVERIFY(file.setFileTime(moment, QFileDevice::FileModificationTime));
}

inline void Append(const QString& path, const QByteArray& text) {
  QFile file(path);
  QVERIFY2(file.open(QIODevice::Append), qPrintable(path));
  QCOMPARE(file.write(text), text.size());
}

}  // namespace FileEdits
