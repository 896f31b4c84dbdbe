/*
 * Hands one registry to the physics, UI, audio and render registration functions in turn.
 */
#include "engine/EngineComponents.h"

namespace engine {

void RegisterEngineComponents(ComponentRegistry& registry) {
  RegisterPhysicsComponents(registry);
  RegisterUiComponents(registry);
  RegisterAudioComponents(registry);
  RegisterRenderComponents(registry);
}

}  // namespace engine
