#pragma once
// A dynamic_cast that remembers its answer per dynamic type. Interface code looks up components
// by type many times a frame (every object's components when finding canvases, every parent when
// working out a rectangle), and a dynamic_cast walks the class tree comparing type names each
// time. Within one class hierarchy without virtual or repeated bases (the engine's objects) the
// step from a pointer to its T part is the same for every object of one dynamic type, so it is
// found once per type and kept.

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <typeinfo>

namespace platform {

template <class T, class From>
T* TypeCast(From* p) {
  if (p == nullptr) return nullptr;
  constexpr ptrdiff_t kNotA = PTRDIFF_MIN;
  struct Slot {
    const std::type_info* type = nullptr;
    ptrdiff_t offset = kNotA;
  };
  // A few dynamic types per target type are asked about in turn: a small direct-mapped table,
  // per thread so that no lock is needed.
  thread_local Slot slots[16];
  const std::type_info* type = &typeid(*p);
  Slot& slot = slots[(reinterpret_cast<uintptr_t>(type) >> 4) & 15];
  char* from = reinterpret_cast<char*>(const_cast<std::remove_cv_t<From>*>(p));
  if (slot.type != type) {
    T* t = dynamic_cast<T*>(p);
    slot.type = type;
    slot.offset = t != nullptr ? reinterpret_cast<const char*>(t) - from : kNotA;
    return t;
  }
  return slot.offset == kNotA ? nullptr : reinterpret_cast<T*>(from + slot.offset);
}

}  // namespace platform
