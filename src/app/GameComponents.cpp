#include "app/GameComponents.h"

#include "engine/Resources.h"
#include "services/guide/NewUserGuideView.h"

namespace mergefort {

void RegisterGameComponents(engine::ComponentRegistry& registry) {
  // One line per game component type, e.g. registry.Register<GameManager>("GameManager");
  registry.Register<NewUserGuideView>("NewUserGuideView");
}

}  // namespace mergefort
