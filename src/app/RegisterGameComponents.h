// The game's component types, by class name, so that templates can attach them.
#pragma once

namespace engine {
class ComponentRegistry;
}

namespace mergefort {

// Registers every game component type; each subsystem adds its line in RegisterGameComponents.cpp.
void RegisterGameComponents(engine::ComponentRegistry& registry);

}  // namespace mergefort
