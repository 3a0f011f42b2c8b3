#include "platform/FastDigest.h"

#include <QtEndian>
#include <cstring>

namespace {

// Odd constants with their bits spread evenly: the fractional digits of the
// golden ratio, of the square roots of 2 and 3 and of pi.
constexpr quint64 kGolden = 0x9E3779B97F4A7C15ull;
constexpr quint64 kRoot2 = 0x6A09E667F3BCC909ull;
constexpr quint64 kRoot3 = 0xBB67AE8584CAA73Bull;
constexpr quint64 kPi = 0x243F6A8885A308D3ull;

// The 128-bit product of the two, its halves folded into 64 bits: every bit
// of either factor reaches every bit of the result.
inline quint64 Mix(quint64 a, quint64 b) {
#if defined(__SIZEOF_INT128__)
  const unsigned __int128 product = static_cast<unsigned __int128>(a) * b;
  return static_cast<quint64>(product) ^ static_cast<quint64>(product >> 64);
#else
  const quint64 aLow = a & 0xFFFFFFFFull, aHigh = a >> 32, bLow = b & 0xFFFFFFFFull, bHigh = b >> 32;
  const quint64 low = aLow * bLow, middle1 = aHigh * bLow, middle2 = aLow * bHigh, high = aHigh * bHigh;
  const quint64 carry = ((low >> 32) + (middle1 & 0xFFFFFFFFull) + (middle2 & 0xFFFFFFFFull)) >> 32;
  const quint64 lowHalf = low + (middle1 << 32) + (middle2 << 32);
  const quint64 highHalf = high + (middle1 >> 32) + (middle2 >> 32) + carry;
  return lowHalf ^ highHalf;
#endif
}

// Eight bytes as one word, in the same order on every machine.
inline quint64 Word(const char* at) { return qFromLittleEndian<quint64>(at); }

// Up to eight bytes as one word, the missing ones zero: the length, mixed
// in at the end, tells a text from the same text with zero bytes added.
inline quint64 PartialWord(const char* at, qsizetype count) {
  unsigned char bytes[8] = {};
  std::memcpy(bytes, at, static_cast<size_t>(count));
  return qFromLittleEndian<quint64>(bytes);
}

}  // namespace

namespace FastDigest {

quint64 Of(const char* data, qsizetype size) {
  // Two lanes of 16 bytes each step, so that one multiplication need not
  // wait for the other.
  quint64 first = kGolden ^ static_cast<quint64>(size);
  quint64 second = kRoot2;
  const char* at = data;
  qsizetype left = size;
  for (; left >= 32; at += 32, left -= 32) {
    first = Mix(Word(at) ^ kRoot3, Word(at + 8) ^ first);
    second = Mix(Word(at + 16) ^ kPi, Word(at + 24) ^ second);
  }
  for (; left >= 16; at += 16, left -= 16) first = Mix(Word(at) ^ kRoot3, Word(at + 8) ^ first);
  quint64 low = 0;
  quint64 high = 0;
  if (left > 8) {
    low = Word(at);
    high = PartialWord(at + 8, left - 8);
  } else if (left > 0) {
    low = PartialWord(at, left);
  }
  first = Mix(low ^ kRoot3, high ^ first);
  return Mix(first ^ kGolden, second ^ static_cast<quint64>(size) ^ kPi);
}

}  // namespace FastDigest
