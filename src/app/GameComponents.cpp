#include "app/GameComponents.h"

#include "engine/Resources.h"

namespace mergefort {

void RegisterGameComponents(engine::ComponentRegistry& registry) {
  // One line per game component type, e.g. registry.Register<GameManager>("GameManager");
  (void)registry;
}

}  // namespace mergefort
