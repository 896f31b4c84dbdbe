// Registers the presentation effects, so that templates can name them.
#pragma once

namespace engine {
class ComponentRegistry;
}

namespace mergefort {

void RegisterEffectComponents(engine::ComponentRegistry& registry);

}  // namespace mergefort
