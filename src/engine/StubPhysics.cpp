// Placeholder bodies until physics and cameras land.
#include "engine/Camera.h"
#include "engine/EngineComponents.h"
#include "engine/Physics.h"

namespace engine {
void RegisterPhysicsComponents(ComponentRegistry&) {}
Physics::Physics(Engine& engine) : engine_(engine) {}
Physics::~Physics() = default;
// The list is always empty, so a caller looping over the hits does nothing.
std::vector<RaycastHit> Physics::RaycastAll(const Ray&, float) {
  return {};
}
void Physics::Step(float) {}
// Always null, so callers must check the result before using it.
Camera* Camera::main() {
  return nullptr;
}
// The conversions ignore their arguments and return default values.
Vec2 Camera::WorldToScreenPoint(Vec3) const {
  return {};
}
Vec3 Camera::ScreenToWorldPoint(Vec2, float) const {
  return {};
}
Ray Camera::ScreenPointToRay(Vec2) const {
  return {};
}
}  // namespace engine
