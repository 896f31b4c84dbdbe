// A rigid body moves its object under velocity, forces and gravity at each fixed physics step and
// carries the colliders on its object and below it. A kinematic body is moved by whoever sets its
// transform: it pushes dynamic bodies, is never pushed, and integrates nothing.
//
// Simplifications: contacts change only linear velocity (bodies spin only from torque and their
// own angular velocity), and the moment of inertia is the mass on every axis.
#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

class Physics;

enum class ForceMode {
  Force,          // mass x acceleration, spread over the next fixed step
  Acceleration,   // like Force, ignoring the mass
  Impulse,        // mass x velocity change, at once
  VelocityChange  // velocity change at once, ignoring the mass
};

// Axes along (position) or about (rotation) which a body does not move.
struct AxisLocks {
  bool x = false, y = false, z = false;
  constexpr bool any() const { return x || y || z; }
};

class Rigidbody final : public Component {
 public:
  Vec3 velocity{};            // world units per second
  Vec3 angularVelocity{};     // radians per second about the world axes
  float mass = 1;             // > 0
  float drag = 0;             // linear damping per second
  float angularDrag = 0.05f;  // angular damping per second
  bool useGravity = true;     // falls with Physics::gravity
  bool isKinematic = false;   // moved by its transform only
  AxisLocks freezePosition;   // world axes the body does not move along
  AxisLocks freezeRotation;   // world axes the body does not turn about

  // Forces and accelerations add up until the next fixed step; impulses act at once. A kinematic
  // body drops whatever is pending when a step comes.
  void AddForce(Vec3 force, ForceMode mode = ForceMode::Force);    // pushes along `force`
  void AddTorque(Vec3 torque, ForceMode mode = ForceMode::Force);  // spins about `torque`

  void OnEnable() final;   // joins the physics
  void OnDisable() final;  // leaves it; its colliders turn static or find another body
  // "mass", "drag", "angularDrag", "useGravity", "isKinematic", "velocity", "freezePosition",
  // "freezeRotation" ([x, y, z] of true or false)
  void LoadFields(const nlohmann::json& fields, TemplateContext& context) override;

 private:
  friend class Physics;
  float inverseMass() const;
  Physics* physics_ = nullptr;
  int slot_ = -1;
  Vec3 pendingAcceleration_{};         // from forces, for the next step
  Vec3 pendingAngularAcceleration_{};  // from torques, for the next step
  Vec3 stepMove_{};                    // how far the last integration moved it
  Vec3 shift_{};                       // contact push-out gathered during a step
  float stopAt_ = 1;                   // share of stepMove_ kept when a fast sphere is stopped
};

}  // namespace engine
