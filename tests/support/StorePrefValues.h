// Writes a map of stored values into a preferences store, each with the setter of its type.
#pragma once

#include <string>
#include <variant>

#include "engine/Prefs.h"

namespace mergefort::testing {

inline void StorePrefValues(engine::Prefs& prefs, const engine::PrefMap& values) {
  for (const auto& [key, value] : values) {
    if (const int* i = std::get_if<int>(&value))
      prefs.SetInt(key, *i);
    else if (const float* f = std::get_if<float>(&value))
      prefs.SetFloat(key, *f);
    else
      prefs.SetString(key, std::get<std::string>(value));
  }
}

}  // namespace mergefort::testing
