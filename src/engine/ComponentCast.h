// What a component is, asked without a dynamic_cast. GetComponent and the walks over an object's
// components ask it of every component they pass, many times a frame; a dynamic_cast there walks
// the type's bases and compares type names as strings. Here each pair of (most derived type,
// asked type) is settled once, with one dynamic_cast, and remembered: every later question is two
// loads. The answers are facts about types, the same in every session.
#pragma once

#include <cstdint>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/Component.h"

namespace engine {

namespace detail {
// A small number for a most derived component type, handed out in the order types are first seen.
int ComponentTypeIndex(const std::type_info& type);

template <class T>
concept DowncastFromComponent = requires(Component* c) {
  static_cast<T*>(c);
};
}  // namespace detail

// The component as a T, or none when it is not one (or is none): what dynamic_cast<T*> gives.
template <class T>
T* ComponentCast(Component* component) {
  if constexpr (std::is_same_v<T, Component>) {
    return component;
  } else if constexpr (!detail::DowncastFromComponent<T>) {
    return dynamic_cast<T*>(component);  // a cross-cast to an interface: no fixed offset to keep
  } else {
    if (component == nullptr)
      return nullptr;
    static std::vector<int8_t> known;  // by type index: 0 not settled, 1 a T, -1 not a T
    const auto index = static_cast<size_t>(component->typeIndex());
    if (index >= known.size())
      known.resize(index + 1, 0);
    if (known[index] == 0)
      known[index] = dynamic_cast<T*>(component) != nullptr ? 1 : -1;
    return known[index] > 0 ? static_cast<T*>(component) : nullptr;
  }
}

template <class T>
const T* ComponentCast(const Component* component) {
  return ComponentCast<std::remove_const_t<T>>(const_cast<Component*>(component));
}

}  // namespace engine
