/*
 * Turns a collider and its pose into a world-space shape, then finds how two such shapes touch or
 * where a ray enters one. MakeWorldShape applies scale and rotation once; Touch and CastRay read
 * only its result and choose a routine by the kinds of shape. Spheres and rays are carried into a
 * turned box's own frame and the answer is carried back, while two boxes meet as their world
 * bounds. Nothing is kept between calls.
 */
#include "engine/PhysicsShapes.h"

#include <cmath>
#include <limits>

#include "engine/GameObject.h"

namespace engine {

namespace {

float& At(Vec3& v, int axis) {
  return axis == 0 ? v.x : axis == 1 ? v.y : v.z;
}
float At(const Vec3& v, int axis) {
  return axis == 0 ? v.x : axis == 1 ? v.y : v.z;
}
Vec3 Abs(Vec3 v) {
  return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)};
}
Vec3 Clamp(Vec3 v, Vec3 lo, Vec3 hi) {
  return Min(Max(v, lo), hi);
}
Vec3 Axis(int axis, float sign) {
  Vec3 v;
  At(v, axis) = sign;
  return v;
}

// An exact compare: a rotation that is only nearly the identity takes the full product.
bool IsIdentity(Quat q) {
  return q == Quat{};
}
// Most shapes are not turned; these skip the quaternion products for them.
Vec3 Rotate(Quat q, Vec3 v) {
  return IsIdentity(q) ? v : q * v;
}
Vec3 Unrotate(Quat q, Vec3 v) {
  return IsIdentity(q) ? v : q.Inverse() * v;
}

// The box's extent along the world axes: each rotated axis contributes its absolute projection.
Vec3 RotatedExtent(Quat rotation, Vec3 half) {
  if (IsIdentity(rotation))
    return half;
  // A half extent of (2, 1, 1) turned 45 degrees about z gives x = 1.41 + 0.71 = 2.12.
  return Abs(rotation * Vec3{half.x, 0, 0}) + Abs(rotation * Vec3{0, half.y, 0}) +
         Abs(rotation * Vec3{0, 0, half.z});
}

std::optional<Contact> SphereSphere(const WorldShape& a, const WorldShape& b, float margin) {
  Vec3 d = a.center - b.center;
  float reach = a.radius + b.radius;
  float distSq = d.SqrLength();
  // Compared squared, so that pairs far apart cost no square root.
  if (distSq > (reach + margin) * (reach + margin))
    return std::nullopt;
  float dist = std::sqrt(distSq);
  // Concentric spheres have no direction to separate in; up is as good as any and stable.
  Vec3 n = dist > 1e-6f ? d / dist : Vec3{0, 1, 0};
  float penetration = reach - dist;
  // The point lies midway through the overlap: radii 1 and 1 with centres 1.5 apart overlap by
  // 0.5, so it is 0.75 from b's centre.
  return Contact{b.center + n * (b.radius - penetration * 0.5f), n, penetration};
}

// Sphere a against box b, in the box's own frame so that turned boxes are exact.
std::optional<Contact> SphereBox(const WorldShape& a, const WorldShape& b, float margin) {
  Vec3 p = Unrotate(b.rotation, a.center - b.center);
  Vec3 q = Clamp(p, -b.half, b.half);
  Vec3 localNormal;
  Vec3 localPoint;
  float penetration = 0;
  // Clamp hands back the very same numbers for a centre inside the box or on its surface, so the
  // exact compare holds, and d below is not zero in the other branch.
  if (q == p) {
    // Centre inside: leave through the nearest face.
    int axis = 0;
    float best = b.half.x - std::fabs(p.x);
    for (int i = 1; i < 3; ++i) {
      float room = At(b.half, i) - std::fabs(At(p, i));
      if (room < best) {
        best = room;
        axis = i;
      }
    }
    float sign = At(p, axis) < 0 ? -1.0f : 1.0f;
    localNormal = Axis(axis, sign);
    localPoint = p;
    At(localPoint, axis) = sign * At(b.half, axis);
    // The whole way out, not just to the face: radius 0.5 with the centre 0.2 below the top gives
    // 0.7.
    penetration = a.radius + best;
  } else {
    Vec3 d = p - q;
    float dist = d.Length();
    if (dist > a.radius + margin)
      return std::nullopt;
    localNormal = d / dist;
    localPoint = q;
    penetration = a.radius - dist;
  }
  return Contact{b.center + Rotate(b.rotation, localPoint), Rotate(b.rotation, localNormal),
                 penetration};
}

// Two axis-aligned boxes (a turned box counts as the box enclosing it): they separate along the
// axis that needs the shortest move.
std::optional<Contact> BoxBox(const WorldShape& a, const WorldShape& b, float margin) {
  const Vec3 halfA = (a.bounds.max - a.bounds.min) * 0.5f;
  const Vec3 halfB = (b.bounds.max - b.bounds.min) * 0.5f;
  const Vec3 centerA = (a.bounds.max + a.bounds.min) * 0.5f;
  const Vec3 centerB = (b.bounds.max + b.bounds.min) * 0.5f;
  // Overlap along each axis, negative for a gap. One axis with a gap wider than the margin is
  // enough to part the boxes.
  const Vec3 depth = halfA + halfB - Abs(centerA - centerB);
  int axis = 0;
  for (int i = 0; i < 3; ++i) {
    if (At(depth, i) < -margin)
      return std::nullopt;
    // Strictly less, so equal depths keep the lower axis. Depths of (0.3, 0.1, 2) separate along y
    // by 0.1.
    if (At(depth, i) < At(depth, axis))
      axis = i;
  }
  const float sign = At(centerA, axis) < At(centerB, axis) ? -1.0f : 1.0f;
  const Vec3 lo = Max(a.bounds.min, b.bounds.min);
  const Vec3 hi = Min(a.bounds.max, b.bounds.max);
  // Across a gap lo and hi change places on that axis, and their mean is still the middle of the
  // gap.
  return Contact{(lo + hi) * 0.5f, Axis(axis, sign), At(depth, axis)};
}

std::optional<RayEntry> RaySphere(const WorldShape& s, Vec3 origin, Vec3 direction,
                                  float maxDistance, float radius) {
  Vec3 m = origin - s.center;
  float b = Dot(m, direction);
  float c = m.SqrLength() - radius * radius;
  // c is negative inside the sphere and zero on its surface; both count as starting inside.
  if (c <= 0)
    return RayEntry{0, -direction};
  // The start is outside from here on, so a ray heading away from the centre cannot hit.
  if (b > 0)
    return std::nullopt;
  // With a unit direction the distances solve t * t + 2 * b * t + c = 0. From 5 away, straight at
  // radius 1: b = -5, c = 24, disc = 1, t = 4.
  float disc = b * b - c;
  if (disc < 0)
    return std::nullopt;
  float t = -b - std::sqrt(disc);
  if (t > maxDistance)
    return std::nullopt;
  Vec3 n = (m + direction * t).Normalized();
  return RayEntry{t, n};
}

// Slab test in the box's own frame.
std::optional<RayEntry> RayBox(const WorldShape& box, Vec3 origin, Vec3 direction,
                               float maxDistance, float inflate) {
  Vec3 o = Unrotate(box.rotation, origin - box.center);
  Vec3 d = Unrotate(box.rotation, direction);
  Vec3 h = box.half + Vec3{inflate, inflate, inflate};
  float enter = -std::numeric_limits<float>::infinity();
  float leave = std::numeric_limits<float>::infinity();
  int enterAxis = -1;
  for (int i = 0; i < 3; ++i) {
    float oi = At(o, i), di = At(d, i), hi = At(h, i);
    // A ray parallel to this pair of faces stays between them or outside them for its whole
    // length, and dividing by di would give no usable distance.
    if (std::fabs(di) < 1e-12f) {
      if (std::fabs(oi) > hi)
        return std::nullopt;
      continue;
    }
    float t1 = (-hi - oi) / di;
    float t2 = (hi - oi) / di;
    if (t1 > t2)
      std::swap(t1, t2);
    // The ray is in the box from its latest entry to its earliest exit. Spans of 2 to 4 on x and 1
    // to 3 on y leave 2 to 3, entered through an x face.
    if (t1 > enter) {
      enter = t1;
      enterAxis = i;
    }
    leave = std::min(leave, t2);
    if (enter > leave)
      return std::nullopt;
  }
  if (leave < 0)
    return std::nullopt;
  // The box is not wholly behind, so an entry at or before 0 means the start is inside. No axis is
  // set when the direction is zero on all three.
  if (enter <= 0 || enterAxis < 0)
    return RayEntry{0, -direction};
  if (enter > maxDistance)
    return std::nullopt;
  Vec3 n = Axis(enterAxis, At(d, enterAxis) > 0 ? -1.0f : 1.0f);
  return RayEntry{enter, Rotate(box.rotation, n)};
}

}  // namespace

WorldShape MakeWorldShape(const Collider& collider, const Pose& pose) {
  WorldShape s;
  s.kind = collider.shape();
  // Scaled before it is turned, since the scale runs along the object's own axes.
  s.center = pose.position + Rotate(pose.rotation, collider.center().Scaled(pose.scale));
  s.rotation = pose.rotation;
  Vec3 extent;
  if (s.kind == ColliderShape::Sphere) {
    Vec3 scale = Abs(pose.scale);
    // The largest scale wins, so a sphere stays a sphere: radius 0.5 under (1, -3, 2) becomes 1.5.
    s.radius = std::fabs(static_cast<const SphereCollider&>(collider).radius()) *
               std::max({scale.x, scale.y, scale.z});
    extent = {s.radius, s.radius, s.radius};
  } else {
    // Abs keeps the halves from going negative under a mirroring scale; Clamp and the slab test
    // need that.
    s.half = Abs(static_cast<const BoxCollider&>(collider).size().Scaled(pose.scale)) * 0.5f;
    extent = RotatedExtent(s.rotation, s.half);
  }
  s.bounds = {s.center - extent, s.center + extent};
  return s;
}

// A shift alone leaves the extents as they are, so the bounds move along without being worked out
// again.
WorldShape Moved(const WorldShape& shape, Vec3 offset) {
  WorldShape s = shape;
  s.center += offset;
  s.bounds.min += offset;
  s.bounds.max += offset;
  return s;
}

std::optional<Contact> Touch(const WorldShape& a, const WorldShape& b, float margin) {
  bool aSphere = a.kind == ColliderShape::Sphere;
  bool bSphere = b.kind == ColliderShape::Sphere;
  if (aSphere && bSphere)
    return SphereSphere(a, b, margin);
  if (aSphere)
    return SphereBox(a, b, margin);
  if (bSphere) {
    // The sphere must come first, so the sides are swapped and the normal is turned back to point
    // from b to a.
    std::optional<Contact> c = SphereBox(b, a, margin);
    if (c)
      c->normal = -c->normal;
    return c;
  }
  return BoxBox(a, b, margin);
}

std::optional<RayEntry> CastRay(const WorldShape& shape, Vec3 origin, Vec3 direction,
                                float maxDistance, float inflate) {
  if (shape.kind == ColliderShape::Sphere)
    return RaySphere(shape, origin, direction, maxDistance, shape.radius + inflate);
  // A grown box keeps its square corners, so it reaches further than inflate along a diagonal.
  return RayBox(shape, origin, direction, maxDistance, inflate);
}

}  // namespace engine
