// Reading the state dump as the simulator's player and report do: a number or a flag at a JSON
// pointer, or the type's zero (false) when the dump shows none there (a section missing before the
// game has it).
#pragma once

#include <nlohmann/json.hpp>

namespace mergefort::sim {

template <class T>
T NumberAt(const nlohmann::json& state, const char* pointer) {
  const nlohmann::json::json_pointer at(pointer);
  if (!state.contains(at))
    return T{};
  const nlohmann::json& value = state.at(at);
  return value.is_number() ? value.get<T>() : T{};
}

inline bool FlagAt(const nlohmann::json& state, const char* pointer) {
  const nlohmann::json::json_pointer at(pointer);
  return state.contains(at) && state.at(at).is_boolean() && state.at(at).get<bool>();
}

}  // namespace mergefort::sim
