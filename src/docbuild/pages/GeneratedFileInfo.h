#pragma once

#include <QByteArray>
#include <QString>
#include <memory>
#include <utility>

// One generated page held in memory: the name shown in breadcrumbs (as page
// text, encoded: a page's own is rendered by its template), the file
// name (ending in ".html", or "../index.html" for the top breadcrumb entry)
// and the page's text, set once it is rendered. The text is kept as the
// UTF-8 bytes the page is written as: half the room of the rendered text,
// for a set whose pages all wait in memory until the last one is rendered.
class GeneratedFileInfo {
 public:
  GeneratedFileInfo(const QString& displayName, const QString& fileName, const QString& contents)
      : pContents(Utf8(contents)), pDisplayName(displayName), pFileName(fileName) {}

  QString Contents() const { return QString::fromUtf8(pContents); }
  const QByteArray& ContentsUtf8() const { return pContents; }
  QString DisplayName() const { return pDisplayName; }
  QString FileName() const { return pFileName; }
  void SetContents(const QString& contents) { pContents = Utf8(contents); }
  void SetContentsUtf8(QByteArray contents) { pContents = std::move(contents); }
  // The text, leaving the page without one: for a page that is written.
  QByteArray TakeContentsUtf8() { return std::exchange(pContents, QByteArray()); }

 private:
  // The conversion makes room for the longest encoding; the page keeps only
  // what it uses.
  static QByteArray Utf8(const QString& text) {
    QByteArray bytes = text.toUtf8();
    bytes.squeeze();
    return bytes;
  }

  QByteArray pContents;
  QString pDisplayName;
  QString pFileName;
};

using GeneratedFileInfoRef = std::shared_ptr<GeneratedFileInfo>;
