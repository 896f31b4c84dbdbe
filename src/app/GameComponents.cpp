#include "app/GameComponents.h"

#include "engine/Resources.h"
#include "services/sound/PlaySoundManager.h"
#include "services/tips/TipsView.h"
#include "ui/UIPanelSort.h"

namespace mergefort {

void RegisterGameComponents(engine::ComponentRegistry& registry) {
  // One line per game component type, e.g. registry.Register<GameManager>("GameManager");
  registry.Register<PlaySoundManager>("PlaySoundManager");
  registry.Register<TipsView>("TipsView");
  registry.Register<UIPanelSort>("UIPanelSort");
}

}  // namespace mergefort
