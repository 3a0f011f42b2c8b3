#pragma once

#include "pages/PackedPageText.h"

#include <QByteArray>
#include <QString>
#include <memory>
#include <utility>

// One generated page held in memory: the name shown in breadcrumbs (as page
// text, encoded: a page's own is rendered by its template), the file
// name (ending in ".html", or "../index.html" for the top breadcrumb entry)
// and the page's text, set once it is rendered. The text is held packed
// (PackedPageText), as the UTF-8 bytes the page is written as, compressed
// against the text of the template that made it: a set's pages all wait in
// memory until the last one is rendered.
class GeneratedFileInfo {
 public:
  GeneratedFileInfo(const QString& displayName, const QString& fileName, const QString& contents)
      : pContents(contents.toUtf8(), QByteArray()), pDisplayName(displayName), pFileName(fileName) {}

  QString Contents() const { return QString::fromUtf8(pContents.Unpacked()); }
  QByteArray ContentsUtf8() const { return pContents.Unpacked(); }
  QString DisplayName() const { return pDisplayName; }
  QString FileName() const { return pFileName; }
  // `templateText` is the text of the template the page was rendered from,
  // which the page's text largely repeats; none packs it on its own.
  void SetContents(const QString& contents, const QByteArray& templateText = QByteArray()) {
    pContents = PackedPageText(contents.toUtf8(), templateText);
  }
  // The page's text anew, packed against the same template.
  void SetContentsUtf8(const QByteArray& contents) { pContents = PackedPageText(contents, pContents.Dictionary()); }
  // The text, leaving the page without one: for a page that is written.
  QByteArray TakeContentsUtf8() { return std::exchange(pContents, PackedPageText()).Unpacked(); }

 private:
  PackedPageText pContents;
  QString pDisplayName;
  QString pFileName;
};

using GeneratedFileInfoRef = std::shared_ptr<GeneratedFileInfo>;
