// Registers the secondary screens and the platform services' wrappers, so that templates and
// scenes can name them.
#pragma once

namespace engine {
class ComponentRegistry;
}

namespace mergefort {

void RegisterScreenComponents(engine::ComponentRegistry& registry);

}  // namespace mergefort
