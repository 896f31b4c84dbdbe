// Colliders: the shapes physics and ray casts see. A collider registers with the engine's physics
// while it is active and enabled; one that is disabled or destroyed is invisible to both and never
// receives a contact hook. A solid collider is pushed out of others and bounces; a trigger only
// reports overlaps (OnTriggerEnter / OnTriggerExit).
//
// What a shape is made of (trigger or solid, centre, size, radius) changes only through setters,
// and the transform tells the physics when the object or one above it moves: the physics then
// remakes the shapes of just those colliders and never looks at one that stood still.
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
class Transform;

// How a solid collider responds on contact. Of two colliders in contact the bouncier one and the
// less grippy one decide: a ball that bounces bounces off anything, ice slides on anything.
struct PhysicMaterial {
  float bounciness = 0;   // 0: stops along the contact normal; 1: leaves at the speed it came in
  float friction = 0.4f;  // Coulomb coefficient: tangential impulse at most this x normal impulse
};

enum class ColliderShape { Box, Sphere };

class Collider : public Component {
 public:
  PhysicMaterial material;  // bounce and friction of a solid collider

  bool isTrigger() const { return isTrigger_; }  // reports overlaps and never pushes or is pushed
  void SetTrigger(bool trigger);
  Vec3 center() const { return center_; }  // the shape's centre in the object's local space
  void SetCenter(Vec3 center);

  ColliderShape shape() const { return shape_; }  // which subclass this is, without a cast
  // The body that moves this collider: the enabled Rigidbody on its object or the nearest
  // ancestor, looked up when the collider or a body is enabled or disabled; none means static.
  Rigidbody* attachedRigidbody() const { return body_; }

  void OnEnable() final;   // joins the physics: ray casts and contacts see it from now on
  void OnDisable() final;  // leaves it; touching trigger partners get OnTriggerExit next step

 protected:
  explicit Collider(ColliderShape shape) : shape_(shape) {}
  void Reshaped();  // tells the physics, if registered, to make the shape again

 private:
  friend class Physics;
  friend class Transform;
  const ColliderShape shape_;
  bool isTrigger_ = false;
  Vec3 center_{};
  Physics* physics_ = nullptr;  // where it is registered, none while not
  int slot_ = -1;               // its index in the physics' collider list
  uint32_t serial_ = 0;         // unique per registration; orders pairs and contacts
  Rigidbody* body_ = nullptr;
  // The registered colliders of one object form a list that starts at its transform, which
  // walks it whenever its world pose goes stale.
  Transform* linkedTo_ = nullptr;
  Collider* nextOnObject_ = nullptr;
};

class BoxCollider final : public Collider {
 public:
  BoxCollider() : Collider(ColliderShape::Box) {}
  Vec3 size() const { return size_; }  // edge lengths in the object's local space
  void SetSize(Vec3 size);
  // "isTrigger", "center", "size", "bounciness", "friction"
  void LoadFields(const nlohmann::json& fields, TemplateContext& context) override;

 private:
  Vec3 size_{1, 1, 1};
};

class SphereCollider final : public Collider {
 public:
  SphereCollider() : Collider(ColliderShape::Sphere) {}
  float radius() const { return radius_; }  // in the object's local space
  void SetRadius(float radius);
  // "isTrigger", "center", "radius", "bounciness", "friction"
  void LoadFields(const nlohmann::json& fields, TemplateContext& context) override;

 private:
  float radius_ = 0.5f;
};

}  // namespace engine
