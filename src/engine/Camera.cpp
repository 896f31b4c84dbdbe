/*
 * Converts between world points and screen pixels, and finds the main camera among the enabled
 * ones. OnEnable and OnDisable keep the engine's camera list, and main() takes the first match in
 * it. Both directions pass through view space, where x and y are divided or multiplied by the half
 * extent visible at that depth.
 */
#include "engine/Camera.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/Engine.h"

namespace engine {

namespace {

constexpr float kAspect = kScreenWidth / kScreenHeight;

// Climbs to the topmost parent: an object in a tree that does not hang from the engine's root is
// not in the scene.
bool InCurrentScene(const GameObject& object) {
  Engine* engine = Engine::TryGet();
  if (engine == nullptr)
    return false;
  const GameObject* top = &object;
  while (top->parent() != nullptr)
    top = top->parent();
  return top == &engine->root();
}

float TanHalfFov(float fieldOfView) {
  // The clamp keeps the tangent positive and finite; at 180 degrees the half angle would be 90,
  // where it has no finite value.
  return std::tan(std::clamp(fieldOfView, 1e-3f, 179.0f) * 0.5f * kDegToRad);
}

}  // namespace

Camera* Camera::main() {
  Engine* engine = Engine::TryGet();
  if (engine == nullptr)
    return nullptr;
  for (Camera* camera : engine->cameras()) {
    const GameObject* object = camera->gameObject();
    if (object != nullptr && object->CompareTag("MainCamera") && InCurrentScene(*object))
      return camera;
  }
  return nullptr;
}

void Camera::OnEnable() {
  if (Engine* engine = Engine::TryGet())
    engine->cameras().push_back(this);
}

void Camera::OnDisable() {
  // The list holds this pointer, so it has to come out before the component goes.
  if (Engine* engine = Engine::TryGet())
    std::erase(engine->cameras(), this);
}

Vec2 Camera::WorldToScreenPoint(Vec3 world) const {
  const Transform& t = transform();
  const Vec3 view = t.rotation().Inverse() * (world - t.position());
  float halfHeight = orthographicSize;
  if (!orthographic) {
    // Keep a point on the camera's plane finite instead of dividing by zero.
    float depth = std::fabs(view.z) < 1e-6f ? 1e-6f : view.z;
    // The visible half height grows with depth: at 60 degrees and depth 10 it is about 5.77.
    halfHeight = depth * TanHalfFov(fieldOfView);
  }
  const float nx = view.x / (halfHeight * kAspect);
  const float ny = view.y / halfHeight;
  // From -1..1 with y up to pixels with y down: (0, 0) lands at (270, 480) and (1, 1) at (540, 0).
  return {(nx + 1) * 0.5f * kScreenWidth, (1 - ny) * 0.5f * kScreenHeight};
}

Vec3 Camera::ViewPointAt(Vec2 screen, float depth) const {
  // Undoes the mapping of WorldToScreenPoint: pixel (540, 0) gives nx 1 and ny 1, which at
  // orthographicSize 5 is x 2.8125, y 5.
  const float nx = screen.x / kScreenWidth * 2 - 1;
  const float ny = 1 - screen.y / kScreenHeight * 2;
  const float halfHeight = orthographic ? orthographicSize : depth * TanHalfFov(fieldOfView);
  return {nx * halfHeight * kAspect, ny * halfHeight, depth};
}

Vec3 Camera::ScreenToWorldPoint(Vec2 screen, float depth) const {
  const Transform& t = transform();
  return t.position() + t.rotation() * ViewPointAt(screen, depth);
}

Ray Camera::ScreenPointToRay(Vec2 screen) const {
  const Transform& t = transform();
  if (orthographic)
    return {ScreenToWorldPoint(screen, 0), t.forward()};
  // Any positive depth would give the same direction, since x and y scale with it.
  return {t.position(), (t.rotation() * ViewPointAt(screen, 1)).Normalized()};
}

}  // namespace engine
