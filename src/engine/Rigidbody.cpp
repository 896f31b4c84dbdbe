/*
 * Turns pushes and spins into changes of a body's motion, and ties its membership in the physics
 * to being enabled. Lasting pushes add up in pending sums for the next step, while sudden ones
 * change the velocities directly. Mass enters both through one shared inverse.
 */
#include "engine/Rigidbody.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/Physics.h"

namespace engine {

// The floor keeps the division finite for a zero or negative mass: 2 gives 0.5, 0 gives about 1e7.
float Rigidbody::inverseMass() const {
  return 1 / std::max(mass, 1e-7f);
}

void Rigidbody::AddForce(Vec3 force, ForceMode mode) {
  switch (mode) {
    case ForceMode::Force:
      pendingAcceleration_ += force * inverseMass();
      break;
    case ForceMode::Acceleration:
      pendingAcceleration_ += force;
      break;
    case ForceMode::Impulse:
      velocity += force * inverseMass();
      break;
    case ForceMode::VelocityChange:
      velocity += force;
      break;
  }
}

void Rigidbody::AddTorque(Vec3 torque, ForceMode mode) {
  // The moment of inertia is the mass on every axis.
  switch (mode) {
    case ForceMode::Force:
      pendingAngularAcceleration_ += torque * inverseMass();
      break;
    case ForceMode::Acceleration:
      pendingAngularAcceleration_ += torque;
      break;
    case ForceMode::Impulse:
      angularVelocity += torque * inverseMass();
      break;
    case ForceMode::VelocityChange:
      angularVelocity += torque;
      break;
  }
}

void Rigidbody::OnEnable() {
  if (Engine* engine = Engine::TryGet())
    engine->physics().Register(*this);
}

// Null when no engine existed at enabling, so there is nothing to leave.
void Rigidbody::OnDisable() {
  if (physics_ != nullptr)
    physics_->Unregister(*this);
}

}  // namespace engine
