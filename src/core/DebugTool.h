// The game's switchable debug logger, writing to the engine's log.
#pragma once

#include <string_view>

#include "engine/SessionState.h"

namespace mergefort {

class DebugTool {
 public:
  static inline engine::SessionState<bool> useLog{true};
  // Writes `text` to the engine's log while useLog is set (and an engine is running).
  static void Log(std::string_view text);
};

}  // namespace mergefort
