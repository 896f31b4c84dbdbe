// Writes a map of stored values into a preferences store.
#pragma once

#include "engine/Prefs.h"

namespace mergefort::testing {

inline void StorePrefValues(engine::Prefs& prefs, const engine::PrefMap& values) {
  for (const auto& [key, value] : values)
    prefs.Set(key, value);
}

}  // namespace mergefort::testing
