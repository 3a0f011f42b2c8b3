#include "database/NoCaseOrder.h"

#include <algorithm>

namespace NoCaseOrder {

namespace {

// A UTF-16 unit moved so that units compare in code point order: the
// surrogates of a pair above every other unit of the basic plane.
int OrderKey(char16_t unit) {
  if (unit >= u'A' && unit <= u'Z') return unit + (u'a' - u'A');
  if (unit < 0xD800) return unit;
  return unit < 0xE000 ? unit + 0x2000 : unit - 0x800;
}

}  // namespace

bool Comparable(const QVariant& cell) {
  if (cell.typeId() != QMetaType::QString) return false;
  const QString& text = *static_cast<const QString*>(cell.constData());
  return !text.contains(QChar(0)) && !text.contains(QChar(QChar::ReplacementCharacter));
}

int Compare(const QString& a, const QString& b) {
  const qsizetype common = std::min(a.size(), b.size());
  const QChar* left = a.constData();
  const QChar* right = b.constData();
  for (qsizetype i = 0; i < common; ++i) {
    const int difference = OrderKey(left[i].unicode()) - OrderKey(right[i].unicode());
    if (difference != 0) return difference;
  }
  return a.size() < b.size() ? -1 : (a.size() > b.size() ? 1 : 0);
}

}  // namespace NoCaseOrder
