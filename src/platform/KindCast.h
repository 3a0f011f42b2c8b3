#pragma once

#include <array>
#include <type_traits>
#include <typeinfo>

// dynamic_cast for a cast asked again and again of objects of a few kinds,
// as the template engine asks it of every item on every page. The cast
// walks the object's class tree, comparing type names on the way, yet its
// answer depends only on the object's dynamic type: each type's answer is
// kept, per thread, so a known type costs a look at a short table, and a
// downcast known to hold is a static_cast.
template <class To, class From>
const To* KindCast(const From* object) {
  if (object == nullptr) return nullptr;
  struct Known {
    const std::type_info* type;
    bool isTo;
  };
  thread_local std::array<Known, 32> known{};
  thread_local std::size_t count = 0;
  const std::type_info* type = &typeid(*object);
  for (std::size_t i = 0; i < count; ++i) {
    if (known[i].type != type) continue;
    if (!known[i].isTo) return nullptr;
    if constexpr (std::is_base_of_v<From, To>)
      return static_cast<const To*>(object);
    else
      return dynamic_cast<const To*>(object);  // a cross-cast has no static form
  }
  const To* cast = dynamic_cast<const To*>(object);
  if (count < known.size()) known[count++] = {type, cast != nullptr};
  return cast;
}
