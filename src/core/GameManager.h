// The one scene object that starts the game and keeps its clock.
#pragma once

#include <cstdint>
#include <map>

#include "config/FunctionUnLock.h"
#include "config/GameEnums.h"
#include "engine/Component.h"

namespace mergefort {

class GameManager : public engine::Component {
 public:
  static inline GameManager* Instance = nullptr;

  // The engine clock's UTC time in Unix seconds and milliseconds.
  [[nodiscard]] static int64_t GetTimeForScend();
  [[nodiscard]] static int64_t GetTime();

  // The unlockable functions by function; the profile sets isUnLock.
  std::map<Function, FunctionUnLock> FunctionsTable;
};

}  // namespace mergefort
