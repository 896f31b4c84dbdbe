// What the profile asks of the systems built above it: the bootstrap object's table of unlockable
// functions, whose unlock flags the profile sets, and the daily quests, which recount when one of
// the profile's counters changes and start afresh each day. Each system fills in its part when it
// is created and clears it when it goes; until then there is no table to mark and no quest to
// recount or reset.
#pragma once

#include <functional>
#include "config/FunctionTable.h"
#include "config/GameEnums.h"
#include "engine/SessionState.h"

namespace mergefort {

class ProfileHooks {
 public:
  using FunctionsTable = FunctionTable;

  // Filled in by the bootstrap object.
  static inline engine::SessionState<std::function<FunctionsTable*()>> functionsTable{{}};
  // Filled in by the quests module.
  static inline engine::SessionState<std::function<void(QuestsType)>> questsCounterChanged{{}};
  static inline engine::SessionState<std::function<void()>> resetQuests{{}};

  [[nodiscard]] static FunctionsTable* Functions();  // none without a bootstrap object
  static void QuestsCounterChanged(QuestsType type);
  static void ResetQuests();
};

}  // namespace mergefort
