/*
 * Chooses a target once, in Start, and then turns the object every frame to face along the line
 * that runs from the target to itself.
 */
#include "services/effects/LookAtTarget3D.h"

#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/UiFields.h"

namespace mergefort {

void LookAtTarget3D::Start() {
  if (!targetPath_.empty()) {
    engine::Engine& e = engine::Engine::Get();
    // The path is tried from each top object in turn, and the first match wins.
    for (const std::shared_ptr<engine::GameObject>& top : e.root().children()) {
      if (engine::GameObject* found = top->Find(targetPath_)) {
        target = found;
        break;
      }
    }
    if (!target)
      e.log().Error("LookAtTarget3D on " + gameObject()->Path() + ": no target " + targetPath_);
  }
  // Also reached when the named path matched nothing: after the error the object falls back to the
  // main camera. A target set before Start, with no path to replace it, is kept.
  if (!target) {
    if (engine::Camera* camera = engine::Camera::main())
      target = camera->gameObject();
  }
}

void LookAtTarget3D::Update() {
  const engine::GameObject* from = target.Get();
  // Without a target the object keeps its last rotation.
  if (from == nullptr)
    return;
  // An object at (0, 0, 5) with its target at (0, 0, -10) gets the direction (0, 0, 15), pointing
  // away from the target.
  const engine::Vec3 away = transform().position() - from->transform().position();
  if (away.x == 0 && away.y == 0 && away.z == 0)
    return;  // at the target: no direction to face
  transform().SetRotation(engine::Quat::LookRotation(away));
}

void LookAtTarget3D::LoadFields(const nlohmann::json& fields, engine::TemplateContext& context) {
  const engine::uifields::Source source{fields, context, "LookAtTarget3D"};
  engine::uifields::ReadString(source, "target", targetPath_);
}

}  // namespace mergefort
