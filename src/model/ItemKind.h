#pragma once

#include <QString>
#include <QtGlobal>
#include <array>
#include <cstddef>
#include <memory>

// One row of a kind table: a type code, the display names and the tag the
// user interface and the templates show for it, and the maker of an empty
// item of the kind. The element table (elements/ElementKinds.h) and the
// member table (model/MemberKinds.h) are built from these rows, so the name,
// tag and factory operations of both code spaces read one table each.
template <typename Item>
struct ItemKind {
  using Maker = std::shared_ptr<Item> (*)();

  qint64 code;
  const char* singular;
  const char* plural;
  const char* tag;
  Maker make;  // none for a code that no item answers
};

// The maker of the rows of one kind.
template <typename Item, typename Kind>
std::shared_ptr<Item> MakeItemOfKind() {
  return std::make_shared<Kind>();
}

// Whether a table lists the codes 1, 2, 3, ... in order, so that the row of
// a code is found by position; each table asserts it at compile time.
template <typename Item, std::size_t N>
constexpr bool CodesRunFromOne(const std::array<ItemKind<Item>, N>& table) {
  for (std::size_t i = 0; i < N; ++i)
    if (table[i].code != qint64(i) + 1) return false;
  return true;
}

// The row of a code; none outside the table.
template <typename Item, std::size_t N>
const ItemKind<Item>* KindOfCode(const std::array<ItemKind<Item>, N>& table, qint64 code) {
  return code >= 1 && code <= qint64(N) ? &table[std::size_t(code - 1)] : nullptr;
}

// The plural or singular name of a kind; empty for none.
template <typename Item>
QString KindName(const ItemKind<Item>* kind, bool plural) {
  if (kind == nullptr) return QString();
  return QString::fromLatin1(plural ? kind->plural : kind->singular);
}

// The tag, then "s" when the tag is not empty and plural is set, then the
// suffix: for no kind the suffix alone, never a lone "s".
template <typename Item>
QString KindTag(const ItemKind<Item>* kind, bool plural, const QString& suffix) {
  const QString tag = kind == nullptr ? QString() : QString::fromLatin1(kind->tag);
  return tag.isEmpty() || !plural ? tag + suffix : tag + u's' + suffix;
}
