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

}  // namespace engine
