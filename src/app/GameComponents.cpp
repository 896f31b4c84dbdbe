#include "app/GameComponents.h"

#include "engine/Resources.h"
#include "services/guide/NewUserGuideView.h"
#include "services/sound/PlaySoundManager.h"

namespace mergefort {

void RegisterGameComponents(engine::ComponentRegistry& registry) {
  // One line per game component type, e.g. registry.Register<GameManager>("GameManager");
  registry.Register<NewUserGuideView>("NewUserGuideView");
  registry.Register<PlaySoundManager>("PlaySoundManager");
}

}  // namespace mergefort
