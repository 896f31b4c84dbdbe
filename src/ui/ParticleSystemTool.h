// The draw-order holders of an effect. An effect shown inside a view draws through the panels
// under it, each with a render queue, the way a particle effect draws through its renderers'
// materials; sorting an effect into a view sets those render queues.
#pragma once

#include <vector>

namespace engine {
class GameObject;
class Panel;
}  // namespace engine

namespace mergefort {

class ParticleSystemTool {
 public:
  // Every panel on the object and under it, hidden ones included, in hierarchy order.
  [[nodiscard]] static std::vector<engine::Panel*> GetMaterialsByTargetEffect(
      const engine::GameObject& object);
};

}  // namespace mergefort
