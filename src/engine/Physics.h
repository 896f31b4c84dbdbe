// Minimal physics: box and sphere colliders (solid or trigger), rigid bodies, contact hooks and
// ray casts.
//
// Physics runs in whole fixed steps of 1/50 s for the game time handed to Step (at most
// kMaxStepsPerFrame per call; a longer backlog is dropped rather than caught up). Each step:
//   1. integrates dynamic bodies (forces, gravity, drag, velocity);
//   2. finds touching pairs (a grid of the colliders with a body laid out anew, the colliders
//      without one in a grid of their own kept until one of them comes, goes or moves; then
//      exact tests), stopping a fast sphere at the first solid collider it would otherwise pass
//      through within the step (a fast body can still skip over a thin trigger);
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
//
// A step costs nothing for a collider that stood still: its shape is made again only when its
// transform says the object (or one above it) moved, or a setter changed what it is made of.
#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include "engine/BoxGrid.h"
#include "engine/Collider.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Rigidbody.h"

namespace engine {

class Engine;
class GameObject;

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
  void NoteMoved(Collider& collider);  // its shape is to be made again before it is next read
  void Relink(Collider& collider);     // it looks for its body again
  bool IsRegistered(const Collider& collider, uint32_t serial) const;
  void Compact();

  void FixedStep(float dt);
  void Integrate(float dt);
  static void MakeShape(Proxy& proxy);
  void RefreshMoved();
  bool Relist(int index, bool withBody);  // true: it changed lists
  void UpdateStatics();
  void PrepareMoving();
  void LayStatics();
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
  uint64_t stepCount_ = 1;  // fixed steps begun, from 1 so that no new proxy looks touching
  uint32_t nextSerial_ = 1;
  bool hasGaps_ = false;
  std::vector<Collider*> colliders_;  // registration order; none where one left this step
  std::vector<Rigidbody*> bodies_;    // likewise
  // Colliders that left while touching, with their objects, kept in memory until the step that
  // closes their pairs.
  std::vector<std::shared_ptr<void>> departed_;
  std::vector<std::shared_ptr<void>> departedHeld_;
  std::vector<Proxy> proxies_;     // one for each entry of colliders_, with its kept shape
  std::vector<int> moved_;         // proxies whose shapes are out of date, each once
  std::vector<int> withBody_;      // proxies with a body, searched in a grid laid each step
  std::vector<int> statics_;       // those without one; -1 where one left since LayStatics
  std::vector<int> movedStatics_;  // proxies in statics_ whose shapes changed this step
  bool staticsChanged_ = false;    // one came or went: lay their grid again
  BoxGrid movingGrid_;             // ids: proxy indices
  BoxGrid staticGrid_;             // ids: places in statics_
  std::vector<BoxGrid::Item> gridItems_;
  std::vector<int> compactScratch_;  // Compact's map from old proxy indices to new ones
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
