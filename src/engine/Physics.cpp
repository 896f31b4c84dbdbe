#include "engine/Physics.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Guarded.h"
#include "engine/PhysicsShapes.h"

namespace engine {

// A registered collider as one step sees it. Proxies stay from step to step, one for each entry
// of colliders_, and keep their shapes: a shape is made again only once the collider's transform
// or its geometry changed (it is then queued in moved_), which for most colliders of a scene (the
// board, walls, triggers) is almost never.
struct Physics::Proxy {
  // What the search reads first, together at the front.
  Aabb broad;  // the shape's bounds, stretched back along the step's move for fast spheres
  Rigidbody* body = nullptr;
  bool trigger = false;
  bool dynamic = false;    // its body integrates and is pushed
  bool fast = false;       // a solid dynamic sphere that moved more than its radius this step
  bool queued = false;     // in moved_: the shape is out of date
  uint64_t touchedIn = 0;  // the last step that found it touching another
  // Which list holds it: withBody_, statics_ or none yet.
  enum class List : uint8_t { None, WithBody, Static };
  List listed = List::None;
  int place = -1;  // in statics_, while listed there
  uint32_t serial = 0;
  Collider* collider = nullptr;
  WorldShape shape;
};

// Two colliders that touch, a before b in registration order.
struct Physics::Pair {
  uint32_t serialA = 0, serialB = 0;
  Collider* a = nullptr;
  Collider* b = nullptr;
  bool trigger = false;
  bool entered = false;  // its Enter hooks ran, so an Exit is owed when it ends
  ContactPoint contact;  // normal towards a
};

struct Physics::Event {
  enum class Kind { CollisionEnter, TriggerEnter, TriggerExit };
  Kind kind = Kind::CollisionEnter;
  Collider* a = nullptr;
  Collider* b = nullptr;
  uint32_t serialA = 0, serialB = 0;
  ContactPoint contact;  // normal towards a
  int pair = -1;         // the pair in contacts_ an Enter opens
};

namespace {

Vec3 Locked(Vec3 v, AxisLocks locks) {
  return {locks.x ? 0 : v.x, locks.y ? 0 : v.y, locks.z ? 0 : v.z};
}

uint64_t PairKey(uint32_t low, uint32_t high) {
  return (static_cast<uint64_t>(low) << 32) | high;
}

}  // namespace

Physics::Physics(Engine& engine) : engine_(engine) {}

Physics::~Physics() {
  for (Collider* c : colliders_) {
    if (c != nullptr) {
      c->physics_ = nullptr;
      c->slot_ = -1;
      c->body_ = nullptr;
      c->linkedTo_->colliders_ = nullptr;
      c->linkedTo_ = nullptr;
      c->nextOnObject_ = nullptr;
    }
  }
  for (Rigidbody* b : bodies_) {
    if (b != nullptr) {
      b->physics_ = nullptr;
      b->slot_ = -1;
    }
  }
}

// ---- Registration ----------------------------------------------------------------------------

void Physics::Register(Collider& collider) {
  if (collider.physics_ != nullptr)
    return;
  collider.physics_ = this;
  collider.serial_ = nextSerial_++;
  collider.slot_ = static_cast<int>(colliders_.size());
  colliders_.push_back(&collider);
  proxies_.push_back(Proxy{});
  proxies_.back().collider = &collider;
  proxies_.back().serial = collider.serial_;
  collider.body_ = FindBody(collider);
  Transform& t = collider.transform();
  collider.linkedTo_ = &t;
  collider.nextOnObject_ = t.colliders_;
  t.colliders_ = &collider;
  NoteMoved(collider);
}

void Physics::Unregister(Collider& collider) {
  if (collider.physics_ != this)
    return;
  Proxy& proxy = proxies_[static_cast<size_t>(collider.slot_)];
  staticsChanged_ = staticsChanged_ || proxy.listed == Proxy::List::Static;
  proxy.collider = nullptr;
  colliders_[static_cast<size_t>(collider.slot_)] = nullptr;
  hasGaps_ = true;
  for (Collider** link = &collider.linkedTo_->colliders_; *link != nullptr;
       link = &(*link)->nextOnObject_) {
    if (*link == &collider) {
      *link = collider.nextOnObject_;
      break;
    }
  }
  collider.linkedTo_ = nullptr;
  collider.nextOnObject_ = nullptr;
  if (proxy.touchedIn == stepCount_) {  // a pair of the last step's contacts names it
    if (auto self = collider.weak_from_this().lock())
      departed_.push_back(std::move(self));
    if (GameObject* o = collider.gameObject())
      departed_.push_back(o->shared_from_this());
  }
  collider.physics_ = nullptr;
  collider.slot_ = -1;
  collider.body_ = nullptr;
}

void Physics::NoteMoved(Collider& collider) {
  Proxy& p = proxies_[static_cast<size_t>(collider.slot_)];
  if (p.queued)
    return;
  p.queued = true;
  moved_.push_back(collider.slot_);
}

void Physics::Relink(Collider& collider) {
  Rigidbody* body = FindBody(collider);
  if (body == collider.body_)
    return;
  collider.body_ = body;
  NoteMoved(collider);
}

void Physics::Register(Rigidbody& body) {
  if (body.physics_ != nullptr)
    return;
  body.physics_ = this;
  body.slot_ = static_cast<int>(bodies_.size());
  bodies_.push_back(&body);
  // Only colliders at or below the body can take it as theirs.
  RelinkCollidersBelow(*body.gameObject());
}

void Physics::RelinkCollidersBelow(const GameObject& object) {
  // FindBody runs no hooks, so the lists can be walked in place (and a pooled ball taken again
  // allocates nothing).
  for (const auto& component : object.components()) {
    auto* c = ComponentCast<Collider>(component.get());
    if (c != nullptr && !c->destroyed() && c->physics_ == this)
      Relink(*c);
  }
  for (const auto& child : object.children())
    RelinkCollidersBelow(*child);
}

void Physics::Unregister(Rigidbody& body) {
  if (body.physics_ != this)
    return;
  bodies_[static_cast<size_t>(body.slot_)] = nullptr;
  hasGaps_ = true;
  body.physics_ = nullptr;
  body.slot_ = -1;
  for (Collider* c : colliders_) {
    if (c != nullptr && c->body_ == &body)
      Relink(*c);
  }
}

Rigidbody* Physics::FindBody(const Collider& collider) const {
  for (const GameObject* o = collider.gameObject(); o != nullptr && o->parent() != nullptr;
       o = o->parent()) {
    for (const auto& component : o->components()) {
      auto* body = ComponentCast<Rigidbody>(component.get());
      if (body != nullptr && body->physics_ == this)
        return body;
    }
  }
  return nullptr;
}

bool Physics::IsRegistered(const Collider& collider, uint32_t serial) const {
  return collider.physics_ == this && collider.serial_ == serial;
}

void Physics::Compact() {
  if (!hasGaps_)
    return;
  hasGaps_ = false;
  // The lists name proxies by index: they follow the proxies to their new places. The statics
  // keep their places, as their grid names those; the grid is laid again without the gaps.
  std::vector<int>& newIndex = compactScratch_;
  newIndex.assign(proxies_.size(), -1);
  int kept = 0;
  for (size_t i = 0; i < proxies_.size(); ++i) {
    if (proxies_[i].collider != nullptr)
      newIndex[i] = kept++;
  }
  auto follow = [&newIndex](std::vector<int>& list, bool dropGone) {
    for (int& i : list) {
      if (i >= 0)
        i = newIndex[static_cast<size_t>(i)];
    }
    if (dropGone)
      std::erase(list, -1);
  };
  follow(moved_, true);
  follow(withBody_, true);
  follow(statics_, false);
  std::erase(colliders_, nullptr);
  std::erase_if(proxies_, [](const Proxy& p) { return p.collider == nullptr; });
  std::erase(bodies_, nullptr);
  for (size_t i = 0; i < colliders_.size(); ++i)
    colliders_[i]->slot_ = static_cast<int>(i);
  for (size_t i = 0; i < bodies_.size(); ++i)
    bodies_[i]->slot_ = static_cast<int>(i);
}

// ---- Ray casts -------------------------------------------------------------------------------

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance) {
  std::vector<RaycastHit> hits;
  RaycastAll(ray, hits, maxDistance);
  return hits;
}

void Physics::RaycastAll(const Ray& ray, std::vector<RaycastHit>& hits, float maxDistance) {
  hits.clear();
  const float length = ray.direction.Length();
  if (!(length > 1e-6f) || !(maxDistance >= 0))
    return;
  const Vec3 direction = ray.direction / length;
  for (Proxy& p : proxies_) {
    if (p.collider == nullptr)
      continue;
    if (p.queued)
      MakeShape(p);  // and it stays queued for the step, which looks at more than the shape
    if (auto entry = CastRay(p.shape, ray.origin, direction, maxDistance))
      hits.push_back(
          {p.collider, ray.origin + direction * entry->distance, entry->distance, entry->normal});
  }
  // Insertion sort: stable, as equal distances stay in registration order, and, unlike
  // std::stable_sort, without a buffer of its own; a ray passes through a few colliders.
  for (size_t k = 1; k < hits.size(); ++k) {
    const RaycastHit hit = hits[k];
    size_t at = k;
    for (; at > 0 && hit.distance < hits[at - 1].distance; --at)
      hits[at] = hits[at - 1];
    hits[at] = hit;
  }
}

std::optional<RaycastHit> Physics::Raycast(const Ray& ray, float maxDistance) {
  std::vector<RaycastHit> hits = RaycastAll(ray, maxDistance);
  if (hits.empty())
    return std::nullopt;
  return hits.front();
}

// ---- The step --------------------------------------------------------------------------------

void Physics::Step(float dt) {
  // A hook that steps the engine again would re-enter a step half done: that call does nothing.
  if (stepping_ || !(dt > 0))
    return;
  const double step = kFixedDeltaTime;
  accumulator_ += dt;
  int steps = 0;
  // The small allowance keeps a frame of exactly one step from waiting on rounding.
  while (accumulator_ >= step - 1e-7 && steps < kMaxStepsPerFrame) {
    accumulator_ -= step;
    FixedStep(kFixedDeltaTime);
    ++steps;
  }
  if (accumulator_ >= step)
    accumulator_ = std::fmod(accumulator_, step);
  accumulator_ = std::max(accumulator_, 0.0);
}

void Physics::FixedStep(float dt) {
  stepping_ = true;
  ++stepCount_;
  departedHeld_.swap(departed_);
  Compact();
  Integrate(dt);
  RefreshMoved();
  PrepareMoving();
  FindCandidates();
  StopFastSpheres();
  DetectAndResolve();
  ApplyShifts();
  DiffContacts();
  DispatchEvents();
  departedHeld_.clear();
  stepping_ = false;
}

void Physics::Integrate(float dt) {
  for (Rigidbody* b : bodies_) {
    b->shift_ = {};
    b->stepMove_ = {};
    b->stopAt_ = 1;
    const Vec3 acceleration = b->pendingAcceleration_;
    const Vec3 angularAcceleration = b->pendingAngularAcceleration_;
    b->pendingAcceleration_ = {};
    b->pendingAngularAcceleration_ = {};
    if (b->isKinematic)
      continue;
    Vec3 a = b->useGravity ? acceleration + gravity : acceleration;
    const float damping = 1 / (1 + std::max(b->drag, 0.0f) * dt);
    b->velocity = Locked((b->velocity + a * dt) * damping, b->freezePosition);
    const float angularDamping = 1 / (1 + std::max(b->angularDrag, 0.0f) * dt);
    b->angularVelocity =
        Locked((b->angularVelocity + angularAcceleration * dt) * angularDamping, b->freezeRotation);

    Transform& t = b->transform();
    b->stepMove_ = b->velocity * dt;
    if (b->stepMove_.SqrLength() > 0)
      t.Translate(b->stepMove_);
    const float speed = b->angularVelocity.Length();
    if (speed > 0)
      t.SetRotation(Quat::AngleAxis(speed * dt * kRadToDeg, b->angularVelocity / speed) *
                    t.rotation());
  }
}

void Physics::MakeShape(Proxy& p) {
  p.shape = MakeWorldShape(*p.collider, p.collider->transform().world());
}

// The proxies queued since the last step take their colliders' shapes and settings anew and go
// to the list their body (or none) puts them in.
void Physics::RefreshMoved() {
  for (int i : moved_) {
    Proxy& p = proxies_[static_cast<size_t>(i)];
    p.queued = false;
    const Collider& c = *p.collider;
    p.body = c.body_;
    p.trigger = c.isTrigger_;
    MakeShape(p);
    p.broad = p.shape.bounds;
    if (!Relist(i, p.body != nullptr) && p.listed == Proxy::List::Static)
      movedStatics_.push_back(i);
  }
  moved_.clear();
}

bool Physics::Relist(int index, bool withBody) {
  Proxy& p = proxies_[static_cast<size_t>(index)];
  const Proxy::List list = withBody ? Proxy::List::WithBody : Proxy::List::Static;
  if (p.listed == list)
    return false;
  if (p.listed == Proxy::List::WithBody) {
    std::erase(withBody_, index);
  } else if (p.listed == Proxy::List::Static) {
    statics_[static_cast<size_t>(p.place)] = -1;
    p.place = -1;
  }
  p.listed = list;
  if (withBody) {
    withBody_.push_back(index);
  } else {
    p.place = static_cast<int>(statics_.size());
    statics_.push_back(index);
    p.dynamic = p.fast = false;
  }
  staticsChanged_ = true;
  return true;
}

// What a body did this step: whether it is pushed, and how far a fast sphere reaches.
void Physics::PrepareMoving() {
  for (int i : withBody_) {
    Proxy& p = proxies_[static_cast<size_t>(i)];
    p.dynamic = !p.body->isKinematic;
    p.broad = p.shape.bounds;
    p.fast = false;
    if (!p.dynamic || p.trigger || p.shape.kind != ColliderShape::Sphere)
      continue;
    const Vec3 move = p.body->stepMove_;
    p.fast = move.SqrLength() > p.shape.radius * p.shape.radius;
    if (p.fast) {
      p.broad.min = Min(p.broad.min, p.broad.min - move);
      p.broad.max = Max(p.broad.max, p.broad.max - move);
    }
  }
}

void Physics::LayStatics() {
  std::erase(statics_, -1);
  gridItems_.clear();
  for (size_t k = 0; k < statics_.size(); ++k) {
    Proxy& p = proxies_[static_cast<size_t>(statics_[k])];
    p.place = static_cast<int>(k);
    gridItems_.push_back({p.broad, p.place});
  }
  staticGrid_.Build(gridItems_, kContactOffset, BoxGrid::Sizing::Median);
  staticsChanged_ = false;
}

// A cannon turning to aim changes its bounds a little and keeps its cells: the grid takes the
// new bounds in place. One that moves to other cells, or comes or goes, lays it out again.
void Physics::UpdateStatics() {
  for (size_t k = 0; k < movedStatics_.size() && !staticsChanged_; ++k) {
    const Proxy& p = proxies_[static_cast<size_t>(movedStatics_[k])];
    staticsChanged_ = !staticGrid_.Move(static_cast<size_t>(p.place), p.broad);
  }
  movedStatics_.clear();
  if (staticsChanged_)
    LayStatics();
}

void Physics::FindCandidates() {
  UpdateStatics();
  candidates_.clear();
  // Two proxies whose broad bounds overlap.
  auto consider = [this](int i, int j) {
    const Proxy& p = proxies_[static_cast<size_t>(i)];
    const Proxy& q = proxies_[static_cast<size_t>(j)];
    if (p.body != nullptr && p.body == q.body)
      return;
    const bool canMeet =
        p.trigger || q.trigger ? p.body != nullptr || q.body != nullptr : p.dynamic || q.dynamic;
    if (!canMeet)
      return;
    candidates_.push_back(
        PairKey(static_cast<uint32_t>(std::min(i, j)), static_cast<uint32_t>(std::max(i, j))));
  };
  gridItems_.clear();
  for (int i : withBody_)
    gridItems_.push_back({proxies_[static_cast<size_t>(i)].broad, i});
  movingGrid_.Build(gridItems_, kContactOffset);
  movingGrid_.ForEachPair(consider);
  for (const BoxGrid::Item& mover : gridItems_) {
    staticGrid_.ForEachOverlap(mover.box, [&](int k) {
      const int s = statics_[static_cast<size_t>(k)];
      if (s >= 0)
        consider(mover.id, s);
    });
  }
  // Index order is registration order: pairs are handled, and hooks called, in that order.
  std::sort(candidates_.begin(), candidates_.end());
}

void Physics::StopFastSpheres() {
  bool anyStopped = false;
  for (uint64_t key : candidates_) {
    const Proxy& p = proxies_[key >> 32];
    const Proxy& q = proxies_[key & 0xffffffffu];
    if (p.trigger || q.trigger || p.fast == q.fast)
      continue;
    const Proxy& mover = p.fast ? p : q;
    const Proxy& other = p.fast ? q : p;
    if (Touch(mover.shape, other.shape, kContactOffset))
      continue;  // it ends the step touching: the contact test deals with it
    const Vec3 move = mover.body->stepMove_;
    const float length = move.Length();
    const Vec3 direction = move / length;
    auto entry =
        CastRay(other.shape, mover.shape.center - move, direction, length, mover.shape.radius);
    if (!entry || entry->distance <= 0)
      continue;
    mover.body->stopAt_ = std::min(mover.body->stopAt_, entry->distance / length);
    anyStopped = true;
  }
  if (!anyStopped)
    return;
  for (Rigidbody* b : bodies_) {
    if (b->stopAt_ < 1)
      b->shift_ = b->stepMove_ * (b->stopAt_ - 1);
  }
}

// Pushes the dynamic side(s) of a solid contact apart and takes the approaching speed out, with
// bounce and friction. Contacts change only linear velocity.
void Physics::Resolve(const Proxy& pa, const Proxy& pb, const Contact& contact) {
  Rigidbody* a = pa.dynamic ? pa.body : nullptr;
  Rigidbody* b = pb.dynamic ? pb.body : nullptr;
  const float ia = a != nullptr ? a->inverseMass() : 0;
  const float ib = b != nullptr ? b->inverseMass() : 0;
  const float sum = ia + ib;
  if (sum <= 0)
    return;
  const Vec3 n = contact.normal;
  if (contact.penetration > 0) {
    const Vec3 push = n * contact.penetration;
    if (a != nullptr)
      a->shift_ += Locked(push * (ia / sum), a->freezePosition);
    if (b != nullptr)
      b->shift_ -= Locked(push * (ib / sum), b->freezePosition);
  }
  Vec3 va = a != nullptr ? a->velocity : Vec3{};
  Vec3 vb = b != nullptr ? b->velocity : Vec3{};
  const float approach = Dot(va - vb, n);
  if (approach >= 0)
    return;
  const PhysicMaterial& ma = pa.collider->material;
  const PhysicMaterial& mb = pb.collider->material;
  const float j = -(1 + std::max(ma.bounciness, mb.bounciness)) * approach / sum;
  va += n * (j * ia);
  vb -= n * (j * ib);
  const Vec3 relative = va - vb;
  const Vec3 tangent = relative - n * Dot(relative, n);
  const float slide = tangent.Length();
  const float friction = std::min(ma.friction, mb.friction);
  if (slide > 1e-6f && friction > 0) {
    const float jt = std::min(slide / sum, friction * j);
    const Vec3 t = tangent / slide;
    va -= t * (jt * ia);
    vb += t * (jt * ib);
  }
  if (a != nullptr)
    a->velocity = Locked(va, a->freezePosition);
  if (b != nullptr)
    b->velocity = Locked(vb, b->freezePosition);
}

void Physics::DetectAndResolve() {
  nextContacts_.clear();
  for (uint64_t key : candidates_) {
    Proxy& p = proxies_[key >> 32];
    Proxy& q = proxies_[key & 0xffffffffu];
    // Bodies already pushed or stopped in this step are tested where they now are.
    const WorldShape a = p.body != nullptr ? Moved(p.shape, p.body->shift_) : p.shape;
    const WorldShape b = q.body != nullptr ? Moved(q.shape, q.body->shift_) : q.shape;
    std::optional<Contact> contact = Touch(a, b, kContactOffset);
    if (!contact)
      continue;
    const bool trigger = p.trigger || q.trigger;
    if (!trigger)
      Resolve(p, q, *contact);
    p.touchedIn = q.touchedIn = stepCount_;
    nextContacts_.push_back({p.serial,
                             q.serial,
                             p.collider,
                             q.collider,
                             trigger,
                             false,
                             {contact->point, contact->normal}});
  }
}

void Physics::ApplyShifts() {
  for (Rigidbody* b : bodies_) {
    if (b->shift_.SqrLength() > 0)
      b->transform().Translate(b->shift_);
  }
}

void Physics::DiffContacts() {
  events_.clear();
  auto close = [this](const Pair& p) {
    if (p.trigger && p.entered)
      events_.push_back({Event::Kind::TriggerExit, p.a, p.b, p.serialA, p.serialB, p.contact, -1});
  };
  auto open = [this](size_t index) {
    const Pair& p = nextContacts_[index];
    const auto kind = p.trigger ? Event::Kind::TriggerEnter : Event::Kind::CollisionEnter;
    events_.push_back({kind, p.a, p.b, p.serialA, p.serialB, p.contact, static_cast<int>(index)});
  };
  size_t i = 0, j = 0;
  while (i < contacts_.size() || j < nextContacts_.size()) {
    const bool prevLeft = i < contacts_.size();
    const bool nextLeft = j < nextContacts_.size();
    const uint64_t prevKey = prevLeft ? PairKey(contacts_[i].serialA, contacts_[i].serialB) : 0;
    const uint64_t nextKey =
        nextLeft ? PairKey(nextContacts_[j].serialA, nextContacts_[j].serialB) : 0;
    if (!nextLeft || (prevLeft && prevKey < nextKey)) {
      close(contacts_[i++]);
    } else if (!prevLeft || nextKey < prevKey) {
      open(j++);
    } else {
      // Still touching; a collider switched between solid and trigger starts a new contact.
      if (contacts_[i].trigger == nextContacts_[j].trigger && contacts_[i].entered) {
        nextContacts_[j].entered = true;
      } else {
        close(contacts_[i]);
        open(j);
      }
      ++i;
      ++j;
    }
  }
  contacts_.swap(nextContacts_);
}

void Physics::DispatchEvents() {
  for (const Event& e : events_) {
    const bool aHere = IsRegistered(*e.a, e.serialA);
    const bool bHere = IsRegistered(*e.b, e.serialB);
    if (e.kind != Event::Kind::TriggerExit) {
      // A pair whose side left before its turn never opens, so it owes no Exit either.
      if (!aHere || !bHere)
        continue;
      contacts_[static_cast<size_t>(e.pair)].entered = true;
    }
    if (aHere)
      Deliver(*e.a, e.serialA, e, true);
    if (IsRegistered(*e.b, e.serialB))
      Deliver(*e.b, e.serialB, e, false);
  }
}

void Physics::Deliver(Collider& receiver, uint32_t serial, const Event& event, bool receiverIsA) {
  GameObject* object = receiver.gameObject();
  if (object == nullptr)
    return;
  Collider& other = receiverIsA ? *event.b : *event.a;
  DeliveryScratch& scratch = delivery_;
  // Empties the set however the walk ends, so that no component outlives its delivery in here;
  // the lists keep their room for the next contact.
  struct Release {
    DeliveryScratch& scratch;
    ~Release() {
      scratch.components.clear();
      scratch.collision.contacts.clear();
    }
  } release{scratch};
  Collision& collision = scratch.collision;
  collision.collider = nullptr;
  collision.gameObject = nullptr;
  if (event.kind == Event::Kind::CollisionEnter) {
    collision.collider = &other;
    collision.gameObject = other.gameObject();
    const Vec3 normal = receiverIsA ? event.contact.normal : -event.contact.normal;
    collision.contacts.push_back({event.contact.point, normal});
  }
  // Hooks may add, remove or destroy components: walk a copy, and stop once the receiver left.
  std::vector<std::shared_ptr<Component>>& components = scratch.components;
  components.assign(object->components().begin(), object->components().end());
  for (const auto& c : components) {
    if (!IsRegistered(receiver, serial))
      return;
    if (!c->isActiveAndEnabled() || c->destroyed())
      continue;
    switch (event.kind) {
      case Event::Kind::CollisionEnter:
        RunGuarded(engine_.log(), "OnCollisionEnter", object,
                   [&] { c->OnCollisionEnter(collision); });
        break;
      case Event::Kind::TriggerEnter:
        RunGuarded(engine_.log(), "OnTriggerEnter", object, [&] { c->OnTriggerEnter(other); });
        break;
      case Event::Kind::TriggerExit:
        RunGuarded(engine_.log(), "OnTriggerExit", object, [&] { c->OnTriggerExit(other); });
        break;
    }
  }
}

}  // namespace engine
