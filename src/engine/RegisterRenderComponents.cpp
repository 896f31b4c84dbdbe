// Registers the component types that give world objects a look, so that templates can name them.
#include "engine/RegisterEngineComponents.h"
#include "engine/Resources.h"
#include "engine/ShapeRenderer.h"
#include "engine/TextMesh.h"

namespace engine {

void RegisterRenderComponents(ComponentRegistry& registry) {
  registry.Register<ShapeRenderer>("ShapeRenderer");
  registry.Register<TextMesh>("TextMesh");
}

}  // namespace engine
