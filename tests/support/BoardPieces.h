// What the state dump says is on the board.
#pragma once

#include <nlohmann/json.hpp>
#include <vector>

#include "support/Harness.h"

namespace mergefort::testing {

// The levels of the pieces on the board, in cell order.
inline std::vector<int> PieceLevels(Harness& h) {
  std::vector<int> levels;
  const nlohmann::json dump = h.Dump();
  for (const auto& cell : dump["board"]) {
    if (!cell["piece"].is_null())
      levels.push_back(cell["piece"]["level"].get<int>());
  }
  return levels;
}

}  // namespace mergefort::testing
