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

void Collider::SetTrigger(bool trigger) {
  if (trigger == isTrigger_)
    return;
  isTrigger_ = trigger;
  Reshaped();
}

void Collider::SetCenter(Vec3 center) {
  if (SameBits(center, center_))
    return;
  center_ = center;
  Reshaped();
}

void BoxCollider::SetSize(Vec3 size) {
  if (SameBits(size, size_))
    return;
  size_ = size;
  Reshaped();
}

void SphereCollider::SetRadius(float radius) {
  if (SameBits(radius, radius_))
    return;
  radius_ = radius;
  Reshaped();
}

}  // namespace engine
