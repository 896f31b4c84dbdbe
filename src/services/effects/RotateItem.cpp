/*
 * Adds a small turn to the object's rotation each frame, scaled by the frame's length so that the
 * speed does not depend on the frame rate.
 */
#include "services/effects/RotateItem.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/UiFields.h"

namespace mergefort {

void RotateItem::Update() {
  if (!isRotate)
    return;
  // At speed 20 a frame of 0.05 seconds turns it by 1 degree.
  const float degrees = speed * engine::Engine::Get().time().deltaTime;
  engine::Transform& t = transform();
  // Multiplied on the right, the step turns about the object's own Y axis, even when the object is
  // tilted.
  t.SetLocalRotation(t.localRotation() * engine::Quat::AngleAxis(degrees, {0, 1, 0}));
}

void RotateItem::LoadFields(const nlohmann::json& fields, engine::TemplateContext& context) {
  using namespace engine::uifields;
  const Source source{fields, context, "RotateItem"};
  ReadBool(source, "isRotate", isRotate);
  ReadFloat(source, "speed", speed);
}

}  // namespace mergefort
