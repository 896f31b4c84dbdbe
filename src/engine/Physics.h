// Minimal physics: box and sphere colliders (solid or trigger), rigid bodies, contact hooks and
// ray casts.
//
// Physics runs in whole fixed steps of 1/50 s for the game time handed to Step (at most
// kMaxStepsPerFrame per call; a longer backlog is dropped rather than caught up). Each step:
//   1. integrates dynamic bodies (forces, gravity, drag, velocity);
//   2. finds touching pairs (sort and sweep along the axis of widest spread, then exact tests;
//      colliders without a body stay sorted from step to step and only bodies sweep them),
//      stopping a fast sphere at the first solid collider it would otherwise pass through within
//      the step (a fast body can still skip over a thin trigger);
//   3. pushes dynamic bodies out of solid colliders and reflects their velocity;
//   4. calls the hooks for pairs that started or stopped touching since the last step, in
//      registration order of the pair's colliders, on every active component of the object each
//      collider sits on (not the body's, for a collider below its body): OnCollisionEnter for
//      two solid colliders, OnTriggerEnter / OnTriggerExit when at least one is a trigger.
// A pair is looked at only when something can move it: two solid colliders need a dynamic body
// on one side, a trigger pair a body (dynamic or kinematic) on one side. Colliders of one body
// never meet each other. When one side of a touching trigger pair is disabled or destroyed, the
// other side gets OnTriggerExit at the next step; the side that left gets nothing.
// Hooks may destroy or disable anything: the step works on its own lists and skips whoever left.
#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include "engine/Collider.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Rigidbody.h"

namespace engine {

class Engine;
class GameObject;
struct Aabb;
struct Contact;

struct Ray {
  Vec3 origin;
  Vec3 direction;  // unit length
};

struct RaycastHit {
  Collider* collider = nullptr;
  Vec3 point;
  float distance = 0;
  Vec3 normal;  // the surface normal where the ray enters (against the ray when it starts inside)
};

struct ContactPoint {
  Vec3 point;
  Vec3 normal;  // points away from the other collider, towards the one receiving the hook
};

struct Collision {
  Collider* collider = nullptr;  // the other collider
  GameObject* gameObject = nullptr;
  std::vector<ContactPoint> contacts;
};

class Physics {
 public:
  static constexpr float kFixedDeltaTime = 1.0f / 50;  // seconds of one fixed step
  static constexpr int kMaxStepsPerFrame = 8;          // steps one Step call may run
  static constexpr float kContactOffset = 0.01f;       // closer than this counts as touching

  explicit Physics(Engine& engine);
  ~Physics();
  Physics(const Physics&) = delete;
  Physics& operator=(const Physics&) = delete;

  Vec3 gravity{0, -9.81f, 0};  // acceleration of bodies with useGravity

  // Every collider the ray passes through within maxDistance, triggers included, nearest first
  // (equal distances in registration order). A ray that starts inside a collider hits it at
  // distance 0. Shapes are taken where their transforms are now, not at the last step.
  std::vector<RaycastHit> RaycastAll(const Ray& ray,
                                     float maxDistance = std::numeric_limits<float>::infinity());
  // The same into `hits` (emptied first), for a caller that casts every frame and keeps the
  // buffer.
  void RaycastAll(const Ray& ray, std::vector<RaycastHit>& hits,
                  float maxDistance = std::numeric_limits<float>::infinity());
  // The nearest of RaycastAll, or none.
  [[nodiscard]] std::optional<RaycastHit> Raycast(
      const Ray& ray, float maxDistance = std::numeric_limits<float>::infinity());
  void Step(float dt);  // frame phase 8: whole fixed steps for the accumulated time

 private:
  friend class Collider;
  friend class Rigidbody;
  struct Proxy;
  struct Pair;
  struct Event;

  void Register(Collider& collider);
  void Unregister(Collider& collider);
  void Register(Rigidbody& body);
  void Unregister(Rigidbody& body);
  bool IsRegistered(const Collider& collider, uint32_t serial) const;
  void Compact();

  void FixedStep(float dt);
  void Integrate(float dt);
  bool RefreshShape(Proxy& proxy);  // true: the shape was made anew
  void BuildProxies();
  int SweepAxis(const std::vector<int>& proxies) const;
  void UpdateSweepLists();
  void FindCandidates();
  void StopFastSpheres();
  void DetectAndResolve();
  static void Resolve(const Proxy& a, const Proxy& b, const Contact& contact);
  void ApplyShifts();
  void DiffContacts();
  void DispatchEvents();
  void Deliver(Collider& receiver, uint32_t serial, const Event& event, bool receiverIsA);
  Rigidbody* FindBody(const Collider& collider) const;
  void RelinkCollidersBelow(const GameObject& object);

  Engine& engine_;
  double accumulator_ = 0;
  bool stepping_ = false;
  uint32_t nextSerial_ = 1;
  bool hasGaps_ = false;
  std::vector<Collider*> colliders_;  // registration order; none where one left this step
  std::vector<Rigidbody*> bodies_;    // likewise
  // Colliders that left while touching, with their objects, kept in memory until the step that
  // closes their pairs.
  std::vector<std::shared_ptr<void>> departed_;
  std::vector<std::shared_ptr<void>> departedHeld_;
  std::vector<Proxy> proxies_;    // one for each entry of colliders_, with its kept shape
  std::vector<int> movingOrder_;  // proxies with a body by lower bound on movingAxis_
  int movingAxis_ = -1;
  std::vector<int> staticsByLower_;  // proxies without one by lower bound on staticAxis_
  std::vector<int> staticsByUpper_;  // the same by upper bound
  int staticAxis_ = 0;
  bool staticsJoined_ = false;       // a static collider came or went: make the lists again
  bool staticsMoved_ = false;        // a static shape changed: sort the lists again
  std::vector<int> compactScratch_;  // Compact's map from old proxy indices to new ones
  // The broad bounds of each sweep list in the list's order, copied out of the proxies for each
  // step's sweep: its inner loops then read one small array in order.
  std::vector<Aabb> movingBounds_;
  std::vector<Aabb> staticsByLowerBounds_;
  std::vector<Aabb> staticsByUpperBounds_;
  // Per-step scratch, kept to avoid allocations once warm.
  std::vector<uint64_t> candidates_;  // proxy index pairs (low << 32 | high), sorted
  std::vector<Pair> contacts_;        // touching pairs after the last step, by serials
  std::vector<Pair> nextContacts_;
  std::vector<Event> events_;
  // What one delivery hands its hooks: the receiver's components (walked over a copy, as hooks
  // may change the list) and the contact. Deliveries never nest: a hook that steps the physics
  // again steps nothing (see Step).
  struct DeliveryScratch {
    std::vector<std::shared_ptr<Component>> components;
    Collision collision;
  };
  DeliveryScratch delivery_;
};

}  // namespace engine
