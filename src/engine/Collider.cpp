/*
 * Joins colliders to the engine's physics while they are enabled and reports shape changes to it.
 * The setters go through Reshaped, which does nothing while physics_ is null, so a shape can be
 * set up before registration.
 */
#include "engine/Collider.h"

#include "engine/Engine.h"
#include "engine/Physics.h"

namespace engine {

void Collider::OnEnable() {
  if (Engine* engine = Engine::TryGet())
    engine->physics().Register(*this);
}

void Collider::OnDisable() {
  if (physics_ != nullptr)
    physics_->Unregister(*this);
}

void Collider::Reshaped() {
  if (physics_ != nullptr)
    physics_->NoteMoved(*this);
}

namespace {

// Writes `value` unless it is already there, bit for bit; true when it wrote.
template <class T>
bool Change(T& field, T value) {
  // Setting the same value again must not make the physics rebuild the shape.
  if (SameBits(field, value))
    return false;
  field = value;
  return true;
}

}  // namespace

void Collider::SetTrigger(bool trigger) {
  if (trigger == isTrigger_)
    return;
  isTrigger_ = trigger;
  Reshaped();
}

void Collider::SetCenter(Vec3 center) {
  if (Change(center_, center))
    Reshaped();
}

void BoxCollider::SetSize(Vec3 size) {
  if (Change(size_, size))
    Reshaped();
}

void SphereCollider::SetRadius(float radius) {
  if (Change(radius_, radius))
    Reshaped();
}

}  // namespace engine
