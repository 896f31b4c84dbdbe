// Registers the engine's own component types with a registry, by class name ("Camera",
// "BoxCollider", "Label", ...), so that templates can name them.
#pragma once

namespace engine {

class ComponentRegistry;

void RegisterEngineComponents(ComponentRegistry& registry);
// One function for each facility, each defined beside the components it registers.
void RegisterPhysicsComponents(ComponentRegistry& registry);
void RegisterUiComponents(ComponentRegistry& registry);
void RegisterAudioComponents(ComponentRegistry& registry);
void RegisterRenderComponents(ComponentRegistry& registry);  // ShapeRenderer, TextMesh

}  // namespace engine
