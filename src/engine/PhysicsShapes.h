// Collider geometry in world space and the exact tests between shapes, shared by the physics
// step and ray casts. Internal to the engine.
#pragma once

#include <optional>

#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/Math.h"

namespace engine {

struct Aabb {
  Vec3 min, max;
};

struct WorldShape {
  ColliderShape kind = ColliderShape::Box;
  Vec3 center;
  Quat rotation;  // a box's axes
  Vec3 half;      // a box's half extents along its axes
  float radius = 0;
  Aabb bounds;  // encloses the shape
};

WorldShape MakeWorldShape(const Collider& collider, const Pose& pose);
WorldShape Moved(const WorldShape& shape, Vec3 offset);

// How two shapes touch: normal points from b towards a; penetration < 0 is a gap.
struct Contact {
  Vec3 point;
  Vec3 normal;
  float penetration = 0;
};
// The contact of two shapes no more than `margin` apart, or none.
std::optional<Contact> Touch(const WorldShape& a, const WorldShape& b, float margin);

struct RayEntry {
  float distance = 0;
  Vec3 normal;
};
// Where a ray (unit direction) enters a shape grown by `inflate` on every side, within
// maxDistance; distance 0 when it starts inside.
std::optional<RayEntry> CastRay(const WorldShape& shape, Vec3 origin, Vec3 direction,
                                float maxDistance, float inflate = 0);

}  // namespace engine
