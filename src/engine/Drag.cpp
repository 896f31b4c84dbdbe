/*
 * Moves an object along a horizontal plane under the pointer, at the height it had when the drag
 * began. BeginDrag, DragTo and EndDrag run in that order; the last two do nothing unless a drag is
 * on, and share Follow.
 */
#include "engine/Drag.h"

#include <cmath>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Ui.h"

namespace engine {

std::optional<Vec3> IntersectHorizontalPlane(const Ray& ray, float height) {
  constexpr float kParallel = 1e-6f;
  if (std::abs(ray.direction.y) < kParallel)
    return std::nullopt;
  const float t = (height - ray.origin.y) / ray.direction.y;
  // The plane lies behind the ray's origin. From height 10 with direction.y -0.5, height 0 gives t
  // = 20; direction.y 0.5 gives -20 and no hit.
  if (t < 0)
    return std::nullopt;
  Vec3 hit = ray.origin + ray.direction * t;
  hit.y = height;  // exact, whatever the rounding of the line above
  return hit;
}

void Drag::SetGloballyEnabled(bool enabled) {
  if (Engine* engine = Engine::TryGet())
    engine->ui().SetDragsEnabled(enabled);
}

bool Drag::IsGloballyEnabled() {
  Engine* engine = Engine::TryGet();
  return engine != nullptr && engine->ui().dragsEnabled();
}

bool Drag::CanStart() const {
  return isActiveAndEnabled() && IsGloballyEnabled();
}

bool Drag::BeginDrag(Vec2 screen) {
  if (dragging_ || !CanStart())
    return false;
  dragging_ = true;
  height_ = transform().position().y;
  pointerPosition = screen;
  if (onDragStart)
    onDragStart();
  return true;
}

void Drag::DragTo(Vec2 screen, const std::optional<Ray>& ray) {
  if (!dragging_)
    return;
  Follow(screen, ray);
  if (onDragMove)
    onDragMove();
}

void Drag::EndDrag(Vec2 screen, const std::optional<Ray>& ray) {
  if (!dragging_)
    return;
  Follow(screen, ray);
  // Cleared before the hook runs, so a BeginDrag made from it is not refused as a second drag.
  dragging_ = false;
  if (onDragEnd)
    onDragEnd();
}

void Drag::Follow(Vec2 screen, const std::optional<Ray>& ray) {
  pointerPosition = screen;
  if (!ray || gameObject() == nullptr)
    return;
  if (const std::optional<Vec3> at = IntersectHorizontalPlane(*ray, height_))
    transform().SetPosition(*at);
}

}  // namespace engine
