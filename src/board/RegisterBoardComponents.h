// Registers the board's scene components by class name, so that templates can name them.
#pragma once

namespace engine {
class ComponentRegistry;
}

namespace mergefort {

void RegisterBoardComponents(engine::ComponentRegistry& registry);

}  // namespace mergefort
