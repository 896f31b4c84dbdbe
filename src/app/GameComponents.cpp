#include "app/GameComponents.h"

#include "battle/BattleComponents.h"
#include "engine/Resources.h"

namespace mergefort {

void RegisterGameComponents(engine::ComponentRegistry& registry) {
  // One line per subsystem, each registering its own component types.
  RegisterBattleComponents(registry);
}

}  // namespace mergefort
