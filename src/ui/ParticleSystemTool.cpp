/*
 * Gathers the engine::Panel components that GetComponentsInChildren finds for an object, as raw
 * pointers.
 */
#include "ui/ParticleSystemTool.h"

#include "engine/GameObject.h"
#include "engine/Panel.h"

namespace mergefort {

std::vector<engine::Panel*> ParticleSystemTool::GetMaterialsByTargetEffect(
    const engine::GameObject& object) {
  return object.GetComponentsInChildren<engine::Panel>(true);
}

}  // namespace mergefort
