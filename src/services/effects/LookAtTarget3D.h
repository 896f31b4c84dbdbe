#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace mergefort {

// Turns its object every frame to look at (2 x its position - the target's position): it faces
// away from the target, so a text seen by the camera reads the right way round. The target is
// the main camera unless the template names an object ("target": a path from the scene's top).
class LookAtTarget3D : public engine::Component {
 public:
  engine::Ref<engine::GameObject> target;

  void Start() override;  // the main camera when no target is set
  void Update() override;
  // Key "target".
  void LoadFields(const nlohmann::json& fields, engine::TemplateContext& context) override;

 private:
  std::string targetPath_;
};

}  // namespace mergefort
