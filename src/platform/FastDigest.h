#pragma once

#include <QByteArray>
#include <QtGlobal>

// A quick 64-bit digest of bytes, to tell whether two texts may be the same
// without holding both: a build keeps the digest of each file it wrote and
// compares it with the digest of the text it would write next time. Not a
// cryptographic hash: it is made to tell changed texts apart, not to stand
// against texts made to collide. It runs at memory speed (about a tenth of
// a millisecond for a megabyte) and gives the same digest on every machine.
namespace FastDigest {

quint64 Of(const char* data, qsizetype size);
inline quint64 Of(const QByteArray& bytes) { return Of(bytes.constData(), bytes.size()); }

}  // namespace FastDigest
