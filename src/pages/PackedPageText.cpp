#include "pages/PackedPageText.h"

#include "platform/RuntimeException.h"

#include <lz4.h>

namespace {

// One compression stream per thread: making one costs more than packing a
// page. It fills a buffer of the thread's, and the page takes a copy of
// just its size: one allocation that lasts, not one shrunk in place.
class Packer {
 public:
  Packer() : stream(LZ4_createStream()) {}
  ~Packer() {
    if (stream) LZ4_freeStream(stream);
  }
  Packer(const Packer&) = delete;
  Packer& operator=(const Packer&) = delete;

  // The text packed, or an empty array when that is no smaller.
  QByteArray Pack(QByteArrayView text, const QByteArray& dictionary) {
    if (!stream) return QByteArray();
    const int size = static_cast<int>(text.size());
    // Room for the worst case, so the compression cannot fail part way.
    const int room = LZ4_compressBound(size);
    if (buffer.size() < room) buffer.resize(room);
    LZ4_loadDict(stream, dictionary.constData(), static_cast<int>(dictionary.size()));
    const int packed = LZ4_compress_fast_continue(stream, text.data(), buffer.data(), size, room, 1);
    if (packed <= 0 || packed >= size) return QByteArray();
    return QByteArray(buffer.constData(), packed);
  }

 private:
  LZ4_stream_t* stream;
  QByteArray buffer;
};

// Texts beyond what the compressor takes are held as they are.
bool Packable(qsizetype size) { return size > 1 && size <= LZ4_MAX_INPUT_SIZE; }

}  // namespace

PackedPageText::PackedPageText(QByteArrayView utf8, const QByteArray& dictionary)
    : pDictionary(dictionary), pSize(utf8.size()) {
  // Of a dictionary longer than 64 KB both sides use the last 64 KB.
  if (Packable(pSize)) {
    thread_local Packer packer;
    pBytes = packer.Pack(utf8, pDictionary);
    pPacked = !pBytes.isEmpty();
  }
  if (!pPacked) {
    pBytes = utf8.toByteArray();
    pDictionary = QByteArray();
  }
}

QByteArray PackedPageText::Unpacked() const {
  if (!pPacked) return pBytes;
  QByteArray text(pSize, Qt::Uninitialized);
  const int size = LZ4_decompress_safe_usingDict(pBytes.constData(), text.data(), static_cast<int>(pBytes.size()),
                                                 static_cast<int>(pSize), pDictionary.constData(),
                                                 static_cast<int>(pDictionary.size()));
  if (size != pSize) throw RuntimeException();
  return text;
}
