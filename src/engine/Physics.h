// Minimal physics: box and sphere colliders (solid or trigger), rigid bodies, contact hooks and
// ray casts. (The implementation is being written; the interface below is what other code may use.)
#pragma once

#include <limits>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

class Engine;
class GameObject;

struct Ray {
  Vec3 origin;
  Vec3 direction;  // unit length
};

class Collider : public Component {
 public:
  bool isTrigger = false;
};

struct RaycastHit {
  Collider* collider = nullptr;
  Vec3 point;
  float distance = 0;
};

struct ContactPoint {
  Vec3 point;
  Vec3 normal;
};

struct Collision {
  Collider* collider = nullptr;  // the other collider
  GameObject* gameObject = nullptr;
  std::vector<ContactPoint> contacts;
};

class Physics {
 public:
  explicit Physics(Engine& engine);
  ~Physics();
  // Every collider the ray passes through within maxDistance, nearest first.
  std::vector<RaycastHit> RaycastAll(const Ray& ray,
                                     float maxDistance = std::numeric_limits<float>::infinity());
  void Step(float dt);  // frame phase 8: whole fixed steps for the accumulated time

 private:
  Engine& engine_;
};

}  // namespace engine
