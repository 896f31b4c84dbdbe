// Colliders: the shapes physics and ray casts see. A collider registers with the engine's physics
// while it is active and enabled; one that is disabled or destroyed is invisible to both and never
// receives a contact hook. A solid collider is pushed out of others and bounces; a trigger only
// reports overlaps (OnTriggerEnter / OnTriggerExit).
//
// Shapes follow the object's transform: the centre is a point in the object's local space, sizes
// are scaled by the object's lossy scale (a sphere by its largest axis). A box turns with its
// object for ray casts and against spheres; between two boxes each one counts as the axis-aligned
// box that encloses it, which is exact for unrotated boxes and a little generous for turned ones.
#pragma once

#include <cstdint>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

class Physics;
class Rigidbody;

// How a solid collider responds on contact. Of two colliders in contact the bouncier one and the
// less grippy one decide: a ball that bounces bounces off anything, ice slides on anything.
struct PhysicMaterial {
  float bounciness = 0;   // 0: stops along the contact normal; 1: leaves at the speed it came in
  float friction = 0.4f;  // Coulomb coefficient: tangential impulse at most this x normal impulse
};

enum class ColliderShape { Box, Sphere };

class Collider : public Component {
 public:
  bool isTrigger = false;   // reports overlaps and never pushes or is pushed
  Vec3 center{};            // the shape's centre in the object's local space
  PhysicMaterial material;  // bounce and friction of a solid collider

  ColliderShape shape() const { return shape_; }  // which subclass this is, without a cast
  // The body that moves this collider: the enabled Rigidbody on its object or the nearest
  // ancestor, looked up when the collider or a body is enabled or disabled; none means static.
  Rigidbody* attachedRigidbody() const { return body_; }

  void OnEnable() final;   // joins the physics: ray casts and contacts see it from now on
  void OnDisable() final;  // leaves it; touching trigger partners get OnTriggerExit next step

 protected:
  explicit Collider(ColliderShape shape) : shape_(shape) {}

 private:
  friend class Physics;
  const ColliderShape shape_;
  Physics* physics_ = nullptr;  // where it is registered, none while not
  int slot_ = -1;               // its index in the physics' collider list
  uint32_t serial_ = 0;         // unique per registration; orders pairs and contacts
  Rigidbody* body_ = nullptr;
};

class BoxCollider final : public Collider {
 public:
  BoxCollider() : Collider(ColliderShape::Box) {}
  Vec3 size{1, 1, 1};  // edge lengths in the object's local space
  // "isTrigger", "center", "size", "bounciness", "friction"
  void LoadFields(const nlohmann::json& fields, TemplateContext& context) override;
};

class SphereCollider final : public Collider {
 public:
  SphereCollider() : Collider(ColliderShape::Sphere) {}
  float radius = 0.5f;  // in the object's local space
  // "isTrigger", "center", "radius", "bounciness", "friction"
  void LoadFields(const nlohmann::json& fields, TemplateContext& context) override;
};

}  // namespace engine
