#include "app/GameComponents.h"

#include "board/BoardComponents.h"
#include "engine/Resources.h"

namespace mergefort {

void RegisterGameComponents(engine::ComponentRegistry& registry) {
  // One line per game component type, e.g. registry.Register<GameManager>("GameManager");
  RegisterBoardComponents(registry);
}

}  // namespace mergefort
