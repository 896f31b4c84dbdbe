/*
 * Numbers component types from 0 in the order first seen; each component keeps its number, so
 * later questions skip the map.
 */
#include "engine/ComponentCast.h"

#include <map>
#include <typeindex>

namespace engine {

int detail::ComponentTypeIndex(const std::type_info& type) {
  static std::map<std::type_index, int> indices;
  auto [it, added] = indices.try_emplace(type, static_cast<int>(indices.size()));
  return it->second;
}

int Component::typeIndex() const {
  if (typeIndex_ < 0)
    typeIndex_ = detail::ComponentTypeIndex(typeid(*this));
  return typeIndex_;
}

}  // namespace engine
