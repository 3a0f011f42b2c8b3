#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QtGlobal>

// A page's UTF-8 text as it waits in memory to be written. A build holds
// every page until the last one is rendered, for only then are its links
// known; compressed against the text of the template it was made from,
// which its pages largely repeat, a page takes a fraction of its size. The
// compression (LZ4) is chosen for speed: pages are packed as they render
// and unpacked as they are written.
//
// Packing and unpacking run on whichever thread asks, each thread with its
// own state. Text that packing would not make smaller is kept as it is.
class PackedPageText {
 public:
  PackedPageText() = default;
  // `dictionary` is text the page is likely to share (its template's); the
  // page keeps a shared copy of it, to unpack with.
  PackedPageText(QByteArrayView utf8, const QByteArray& dictionary);

  // The text, unpacked again. Raises RuntimeException if the packed bytes
  // do not unpack to it, which only a fault in memory could cause.
  QByteArray Unpacked() const;
  bool isEmpty() const { return pSize == 0; }
  // The text's length in bytes, and the room it takes held.
  qsizetype Size() const { return pSize; }
  qsizetype PackedSize() const { return pBytes.size(); }
  const QByteArray& Dictionary() const { return pDictionary; }

 private:
  QByteArray pBytes;       // the packed text, or the text itself
  QByteArray pDictionary;  // shared with the other pages of its template
  qsizetype pSize = 0;
  bool pPacked = false;
};
