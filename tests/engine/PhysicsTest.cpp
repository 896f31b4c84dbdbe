/*
 * Drives the engine's physics through a TestEngine and checks ray casts, trigger and collision
 * hooks, body motion, changes made from inside hooks, and loading of template fields. The fixture
 * builds objects from colliders and bodies, advances the world by whole fixed steps, and compares
 * what small recording components wrote with lists of expected lines. Those lists include order,
 * so the sequence in which a test creates objects and adds components is part of its set-up:
 * colliders count in order of registration, and hooks on one object run in the order its
 * components were added. Two randomised tests check the engine against a plain comparison of box
 * pairs instead of fixed lists.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <random>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Engine.h"
#include "engine/Physics.h"
#include "engine/Resources.h"
#include "support/TestEngine.h"

namespace {

using mergefort::testing::ExpectErrors;

using mergefort::testing::TestEngine;

using engine::BoxCollider;
using engine::Collider;
using engine::Collision;
using engine::Component;
using engine::ForceMode;
using engine::GameObject;
using engine::Physics;
using engine::Quat;
using engine::Ray;
using engine::Rigidbody;
using engine::SphereCollider;
using engine::Vec3;

// Writes every contact hook it receives as "<name> <hook> <other's tag>" into a shared journal.
class ContactLog : public Component {
 public:
  // The journal is borrowed, not owned. Several logs share one, which is what lets a test check
  // the order of hooks across different objects and not just on one of them.
  ContactLog(std::vector<std::string>* journal, std::string name)
      : journal_(journal), name_(std::move(name)) {}
  void OnCollisionEnter(const Collision& collision) override {
    // The tag is turned into text during the hook, so the journal stays readable after the other
    // object has been destroyed.
    journal_->push_back(name_ + " hit " + collision.gameObject->tag());
    collisions.push_back(collision);
  }
  void OnTriggerEnter(Collider& other) override {
    journal_->push_back(name_ + " enter " + other.gameObject()->tag());
  }
  void OnTriggerExit(Collider& other) override {
    journal_->push_back(name_ + " exit " + other.gameObject()->tag());
  }
  // Copies of the collisions, kept so that a test can look at contact points and normals after the
  // step is over. Trigger hooks add nothing here.
  std::vector<Collision> collisions;

 private:
  std::vector<std::string>* journal_;
  std::string name_;
};

// Destroys its own object on the first contact of any kind.
class DestroySelfOnContact : public Component {
 public:
  // Whether a ContactLog on the same object hears the contact depends on which was added first.
  // Tests add this component before the log, so a silent log proves that the destruction cut off
  // the remaining hooks.
  void OnCollisionEnter(const Collision&) override { gameObject()->Destroy(); }
  void OnTriggerEnter(Collider&) override { gameObject()->Destroy(); }
};

// Switches off its object's collider when hit, like a merge target that stops being a drop target.
class DisableColliderOnHit : public Component {
 public:
  // The collider is looked up by its base type, so this works on a sphere as well as on a box.
  void OnCollisionEnter(const Collision&) override {
    gameObject()->GetComponent<Collider>()->SetEnabled(false);
  }
};

// Destroys another object when its own object is hit.
class DestroyOtherOnHit : public Component {
 public:
  explicit DestroyOtherOnHit(GameObject* victim) : victim_(victim) {}
  // Called in the middle of contact handling for the pair, so the victim may be one of the two
  // objects whose hooks are being delivered.
  void OnCollisionEnter(const Collision&) override { engine::Destroy(victim_.Get()); }

 private:
  // A Ref and not a bare pointer, because the victim may be gone before this component is; a Ref
  // to a destroyed object tests as false.
  engine::Ref<GameObject> victim_;
};

// Compares component by component with an absolute tolerance, so the allowed distance between the
// two points can be slightly more than the tolerance itself.
void ExpectNear(Vec3 actual, Vec3 expected, float tolerance = 1e-3f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class PhysicsTest : public ::testing::Test {
 protected:
  Physics& physics() { return engine_.physics(); }
  // Each turn is a frame exactly one fixed step long, so the count is a number of physics steps
  // and no time is left over for the next call.
  void Steps(int count) {
    for (int i = 0; i < count; ++i)
      engine_.Step(Physics::kFixedDeltaTime);
  }

  // The size is the full extent: size 2 at the origin reaches from -1 to 1. No engine is passed
  // in, so in a test that makes a TestEngine of its own the object belongs to that one, not to the
  // fixture's. The collider is registered here, so the order of calls to Box and Sphere sets the
  // order of ties and pairs.
  static GameObject* Box(const char* name, Vec3 position, Vec3 size, const char* tag = "Untagged") {
    GameObject* o = GameObject::Create(name);
    o->SetTag(tag);
    o->transform().SetLocalPosition(position);
    o->AddComponent<BoxCollider>()->SetSize(size);
    return o;
  }
  static GameObject* Sphere(const char* name, Vec3 position, float radius,
                            const char* tag = "Untagged") {
    GameObject* o = GameObject::Create(name);
    o->SetTag(tag);
    o->transform().SetLocalPosition(position);
    o->AddComponent<SphereCollider>()->SetRadius(radius);
    return o;
  }
  // A sphere on a dynamic body that ignores gravity.
  static Rigidbody* Ball(const char* name, Vec3 position, Vec3 velocity, float radius = 0.5f) {
    // Balls always carry the tag "Ball", which is the word to expect in the journals of whatever
    // they touch.
    GameObject* o = Sphere(name, position, radius, "Ball");
    auto* body = o->AddComponent<Rigidbody>();
    // Without gravity the velocity stays what the test sets until a contact changes it. Tests that
    // need a fall switch gravity on again.
    body->useGravity = false;
    body->velocity = velocity;
    return body;
  }

  TestEngine engine_;
  std::vector<std::string> journal_;
};

// ---- Ray casts -------------------------------------------------------------------------------

TEST_F(PhysicsTest, RaycastAllReturnsEveryColliderAlongTheRayNearestFirst) {
  Box("box", {0, 0, 0}, {2, 2, 2});
  Sphere("sphere", {5, 0, 0}, 1);
  Box("trigger", {-5, 0, 0}, {1, 1, 1})->GetComponent<BoxCollider>()->SetTrigger(true);
  // Disabled and inactive colliders lie right on the ray, this one even ahead of the first
  // expected hit, so a cast that failed to skip them would shift the whole list.
  Box("disabled", {-8, 0, 0}, {1, 1, 1})->GetComponent<BoxCollider>()->SetEnabled(false);
  Box("inactive", {2, 0, 0}, {0.5f, 0.5f, 0.5f})->SetActive(false);
  Box("aside", {0, 5, 0}, {1, 1, 1});
  Box("sameAsBox", {0, 0, 0}, {2, 2, 2});  // ties go by registration order
  GameObject* turned = Box("turned", {10, 0, 0}, {2, 2, 2});
  turned->transform().SetLocalRotation(Quat::Euler({0, 45, 0}));
  GameObject* parent = GameObject::Create("parent");
  parent->transform().SetLocalScale({2, 2, 2});
  GameObject* scaled = Sphere("scaled", {0, 0, 0}, 0.5f);
  // The local position is set after the parenting, so 7 is read in the parent's doubled space and
  // not as a world position.
  scaled->SetParent(parent);
  scaled->transform().SetLocalPosition({7, 0, 0});  // world x 14, radius 1
  // Its near face is at x 30.5, which is 40.5 from the ray's origin and past the limit of 30.
  Box("beyond", {31, 0, 0}, {1, 1, 1});

  auto hits = physics().RaycastAll(Ray{{-10, 0, 0}, {1, 0, 0}}, 30);

  struct Expected {
    const char* name;
    float distance;
  };
  // Each distance is the near surface minus the origin at x -10. The trigger's face is at -5.5,
  // giving 4.5; the sphere's edge is at 4, giving 14; the box turned by 45 degrees points a corner
  // at the ray, half a diagonal or sqrt(2) before its centre at 10; the scaled sphere begins at 14
  // - 1 = 13, giving 23.
  const Expected expected[] = {{"trigger", 4.5f},
                               {"box", 9},
                               {"sameAsBox", 9},
                               {"sphere", 14},
                               {"turned", 20 - std::sqrt(2.0f)},
                               {"scaled", 23}};
  // Fatal on purpose: the loop below indexes the expected table by the number of hits.
  ASSERT_EQ(hits.size(), std::size(expected));
  for (size_t i = 0; i < hits.size(); ++i) {
    EXPECT_EQ(hits[i].collider->gameObject()->name(), expected[i].name) << i;
    EXPECT_NEAR(hits[i].distance, expected[i].distance, 1e-4f) << expected[i].name;
    ExpectNear(hits[i].point, {-10 + expected[i].distance, 0, 0});
  }
  // The normal faces back against the ray, out of the surface that was hit.
  ExpectNear(hits[1].normal, {-1, 0, 0});
}

TEST_F(PhysicsTest, RaycastFindsTheNearestAndNothingForEmptyOrDegenerateRays) {
  Box("far", {0, 0, 10}, {1, 1, 1});
  Sphere("near", {0, 0, 4}, 0.5f);
  // The distance comes back in world units, not in multiples of the direction: the sphere's front
  // is at z 3.5 and the answer is 3.5, not 1.75.
  auto nearest = physics().Raycast(Ray{{0, 0, 0}, {0, 0, 2}});  // direction need not be unit
  ASSERT_TRUE(nearest);
  EXPECT_EQ(nearest->collider->gameObject()->name(), "near");
  EXPECT_NEAR(nearest->distance, 3.5f, 1e-5f);
  ExpectNear(nearest->normal, {0, 0, -1});

  // Both objects are behind this ray.
  EXPECT_FALSE(physics().Raycast(Ray{{0, 0, 0}, {0, 0, -1}}));
  // The limit of 3 ends the ray half a unit before the sphere's front at 3.5.
  EXPECT_FALSE(physics().Raycast(Ray{{0, 0, 0}, {0, 0, 1}}, 3));
  // A direction of zero length cannot be normalised; the answer must be an empty list, not a hit
  // or a NaN distance.
  EXPECT_TRUE(physics().RaycastAll(Ray{{0, 0, 0}, {0, 0, 0}}).empty());
  // A ray starting inside a collider hits it at once.
  auto inside = physics().RaycastAll(Ray{{0, 0, 10}, {1, 0, 0}});
  // The ray starts at the centre of the far box and runs along x, so the near sphere is not on it
  // and the box is the one hit.
  ASSERT_EQ(inside.size(), 1u);
  EXPECT_EQ(inside[0].distance, 0);
}

TEST_F(PhysicsTest, RaycastSeesCollidersWhereTheyAreNowNotAtTheLastStep) {
  GameObject* box = Box("box", {0, 0, 10}, {1, 1, 1});
  Steps(1);
  // Moved with no step in between: the near face is now at 20 - 0.5 = 19.5, while the place seen
  // by the last step would give 9.5.
  box->transform().SetLocalPosition({0, 0, 20});
  auto hit = physics().Raycast(Ray{{0, 0, 0}, {0, 0, 1}});
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit->distance, 19.5f, 1e-5f);
  box->Destroy();
  // A destroyed object stops being hit at once, before any step or end of frame has run.
  EXPECT_FALSE(physics().Raycast(Ray{{0, 0, 0}, {0, 0, 1}}));
}

// A collider's shape is kept between steps; any change of what it is made from is seen at once.
TEST_F(PhysicsTest, RaycastSeesEveryChangeOfAShapeStandingStill) {
  GameObject* parent = GameObject::Create("parent");
  GameObject* box = Box("box", {0, 0, 10}, {1, 1, 1});
  box->SetParent(parent);
  auto* sphereObject = Sphere("sphere", {0, 5, 10}, 1);
  // The cases build on one another and must stay in this order. The box's near face goes from 10 -
  // 0.5 = 9.5 to 8.5 with depth 3, to 7.5 with the centre moved by -1, and to 9.5 with the parent
  // at z 2. With the parent's z scale at 0.5 the box's origin is at 2 + 5 = 7, its centre at 6.5
  // and its half depth 0.75, which gives 5.75.
  const struct {
    const char* change;
    void (*apply)(GameObject* parent, GameObject* box, GameObject* sphere);
    float boxDistance, sphereDistance;  // of a ray along +z from the origin, and from (0, 5, 0)
  } cases[] = {
      {"nothing", [](GameObject*, GameObject*, GameObject*) {}, 9.5f, 9},
      {"the box grows",
       [](GameObject*, GameObject* b, GameObject*) {
         b->GetComponent<BoxCollider>()->SetSize({1, 1, 3});
       },
       8.5f, 9},
      {"its centre moves",
       [](GameObject*, GameObject* b, GameObject*) {
         b->GetComponent<BoxCollider>()->SetCenter({0, 0, -1});
       },
       7.5f, 9},
      {"its parent moves",
       [](GameObject* p, GameObject*, GameObject*) {
         p->transform().SetLocalPosition({0, 0, 2});
       },
       9.5f, 9},
      {"its parent scales",
       [](GameObject* p, GameObject*, GameObject*) {
         p->transform().SetLocalScale({1, 1, 0.5f});
       },
       5.75f, 9},
      {"the sphere grows",
       [](GameObject*, GameObject*, GameObject* s) {
         s->GetComponent<SphereCollider>()->SetRadius(2);
       },
       5.75f, 8},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.change);
    c.apply(parent, box, sphereObject);
    // The step gives the engine the chance to keep the shape as it now is, so the next case has to
    // make a kept shape out of date.
    Steps(1);
    auto boxHit = physics().Raycast(Ray{{0, 0, 0}, {0, 0, 1}});
    ASSERT_TRUE(boxHit);
    EXPECT_NEAR(boxHit->distance, c.boxDistance, 1e-5f);
    // A separate ray at height 5 keeps the two shapes apart: the box reaches only to y 0.5, and
    // the grown sphere only down to y 3.
    auto sphereHit = physics().Raycast(Ray{{0, 5, 0}, {0, 0, 1}});
    ASSERT_TRUE(sphereHit);
    EXPECT_NEAR(sphereHit->distance, c.sphereDistance, 1e-5f);
  }
}

// ---- Triggers --------------------------------------------------------------------------------

TEST_F(PhysicsTest, TriggerEnterAndExitFireOnceOnBothSides) {
  GameObject* zone = Box("zone", {0, 0, 0}, {2, 2, 2}, "Alarm");
  zone->GetComponent<BoxCollider>()->SetTrigger(true);
  zone->AddComponent<ContactLog>(&journal_, "zone");
  GameObject* brick = Box("brick", {0, 0, 5}, {1, 1, 1}, "Brick");
  // Kinematic, so the brick goes only where the test puts it, yet still counts as the body that a
  // trigger pair needs.
  brick->AddComponent<Rigidbody>()->isKinematic = true;
  brick->AddComponent<ContactLog>(&journal_, "brick");

  // The pair overlaps while |z| is at most 1 + 0.5 = 1.5. So 1.4 opens it, the places down to -1.4
  // keep it open without a sound, -2 closes it, and the last two places check that nothing is said
  // twice.
  const float path[] = {5, 2, 1.4f, 0.5f, 0, -0.5f, -1.4f, -2, -5, -5};
  for (float z : path) {
    brick->transform().SetLocalPosition({0, 0, z});
    Steps(1);
  }
  // The zone was registered first, so its line comes before the brick's in both the enter and the
  // exit.
  EXPECT_EQ(journal_, (std::vector<std::string>{"zone enter Brick", "brick enter Alarm",
                                                "zone exit Brick", "brick exit Alarm"}));
}

TEST_F(PhysicsTest, TriggerPairsNeedABodyOnOneSide) {
  GameObject* zone = Box("zone", {0, 0, 0}, {2, 2, 2}, "Alarm");
  zone->GetComponent<BoxCollider>()->SetTrigger(true);
  zone->AddComponent<ContactLog>(&journal_, "zone");
  GameObject* statue = Box("statue", {0, 0, 0}, {1, 1, 1}, "Brick");
  Steps(3);
  // The two boxes share a centre, so only the lack of a body keeps the pair from opening.
  EXPECT_TRUE(journal_.empty());
  // Nothing moves here. Adding a body alone must make the engine look again at a pair of colliders
  // that have stood still for three steps.
  statue->AddComponent<Rigidbody>()->isKinematic = true;
  Steps(1);
  EXPECT_EQ(journal_, (std::vector<std::string>{"zone enter Brick"}));
}

TEST_F(PhysicsTest, ALeavingColliderClosesItsTriggerPairsOnTheOtherSideOnly) {
  GameObject* zone = Box("zone", {0, 0, 0}, {2, 2, 2}, "Alarm");
  zone->GetComponent<BoxCollider>()->SetTrigger(true);
  zone->AddComponent<ContactLog>(&journal_, "zone");
  GameObject* brick = Box("brick", {0, 0, 0}, {1, 1, 1}, "Brick");
  brick->AddComponent<Rigidbody>()->isKinematic = true;
  brick->AddComponent<ContactLog>(&journal_, "brick");
  Steps(1);
  journal_.clear();

  // The side that leaves gets no exit hook, so a pooled object must clear its own state; the side
  // that stays hears one exit, even over two steps.
  brick->SetActive(false);  // back to a pool, say
  Steps(2);
  EXPECT_EQ(journal_, (std::vector<std::string>{"zone exit Brick"}));

  journal_.clear();
  // The pair was closed by the deactivation, so coming back on the same spot counts as a new enter
  // on both sides.
  brick->SetActive(true);
  Steps(1);
  EXPECT_EQ(journal_, (std::vector<std::string>{"zone enter Brick", "brick enter Alarm"}));

  journal_.clear();
  brick->Destroy();
  // One millisecond is less than a fixed step, so the frame ends and frees the brick before
  // physics runs again. The zone must still get exactly one exit with the brick's tag, which rules
  // out reading the freed collider in the later step.
  engine_.Step(0.001f);  // no physics step: the brick's memory goes at the end of this frame
  Steps(1);
  EXPECT_EQ(journal_, (std::vector<std::string>{"zone exit Brick"}));
}

// Keeps the set of colliders its object's trigger pairs are open with.
class Partners : public Component {
 public:
  void OnTriggerEnter(Collider& other) override { open.insert(&other); }
  void OnTriggerExit(Collider& other) override { open.erase(&other); }
  // The addresses serve as identities only and are never followed, so an entry does no harm if its
  // collider goes away.
  std::set<const Collider*> open;
};

// Steps keep static shapes and sorted lists from one step to the next; whatever happens between
// steps (bodies move, a static zone is moved, colliders and bodies come and go), the pairs open
// after a step are exactly the overlapping pairs that can meet (a trigger on one side, a body on
// one side). Sizes and places are multiples of half a unit, so no pair is near the contact margin.
TEST_F(PhysicsTest, TriggerPairsFollowTheOverlapsWhileCollidersMoveComeAndGo) {
  struct Item {
    GameObject* object;
    BoxCollider* collider;
    Rigidbody* body;  // none for the static zones
    Partners* partners;
  };
  // The seed is fixed, so a failure at a given step comes back on the next run with the same
  // standard library.
  std::mt19937 random(7);
  // Gives a multiple of 0.5 from 0 up to half of the argument: half(12) lies between 0 and 6. Such
  // values are exact in a float, so the comparisons in touching have no rounding.
  auto half = [&random](int most) {
    return 0.5f * static_cast<float>(std::uniform_int_distribution<int>(0, most)(random));
  };
  auto chance = [&random](int percent) {
    return std::uniform_int_distribution<int>(0, 99)(random) < percent;
  };
  std::vector<Item> items;
  // The first ten items are static trigger zones, and those with index 0, 3, 6 and 9 are four
  // units wide. The other fourteen are kinematic bodies, of which 12, 16 and 20 are triggers too.
  // That mixes trigger with body, trigger with trigger, and solid pairs that must stay silent.
  for (int i = 0; i < 24; ++i) {
    const bool zone = i < 10;
    GameObject* o = Box("item", {half(12), 0, half(12)}, {zone && i % 3 == 0 ? 4.0f : 1.0f, 1, 1});
    auto* collider = o->GetComponent<BoxCollider>();
    collider->SetTrigger(zone || i % 4 == 0);
    Rigidbody* body = nullptr;
    if (!zone) {
      body = o->AddComponent<Rigidbody>();
      body->isKinematic = true;
    }
    items.push_back({o, collider, body, o->AddComponent<Partners>()});
  }
  // The boxes are never turned, so comparing centre distance with the summed half sizes on each
  // axis is exact. Faces that just touch count as overlapping: two unit boxes 1 apart are a pair,
  // and the next possible distance is 1.5.
  auto touching = [](const Item& a, const Item& b) {
    const Vec3 d = a.object->transform().position() - b.object->transform().position();
    const Vec3 reach = (a.collider->size() + b.collider->size()) * 0.5f;
    return std::fabs(d.x) <= reach.x && std::fabs(d.y) <= reach.y && std::fabs(d.z) <= reach.z;
  };
  // A disabled body counts as no body. Switching one off must therefore close the pair for both
  // sides, unless the other collider has an enabled body.
  auto meets = [](const Item& a, const Item& b) {
    const bool bodyA = a.body != nullptr && a.body->enabled();
    const bool bodyB = b.body != nullptr && b.body->enabled();
    return (a.collider->isTrigger() || b.collider->isTrigger()) && (bodyA || bodyB);
  };
  for (int step = 0; step < 300; ++step) {
    SCOPED_TRACE("step " + std::to_string(step));
    for (Item& item : items) {
      // Bodies move before each step, static zones about three times in a hundred, so both the
      // usual path and the rare move of something static are exercised.
      if (item.body != nullptr || chance(3))
        item.object->transform().SetLocalPosition({half(12), 0, half(12)});
      if (chance(4)) {
        item.collider->SetEnabled(!item.collider->enabled());
        // The engine sends no exit to a collider that is switched off, so its set is emptied by
        // hand. Otherwise old partners would still be there when it is switched on again.
        if (!item.collider->enabled())
          item.partners->open.clear();  // the side that leaves hears nothing
      }
      if (item.body != nullptr && chance(4))
        item.body->SetEnabled(!item.body->enabled());
    }
    Steps(1);
    for (const Item& a : items) {
      // A switched-off collider is still checked from the other side: no enabled item may have it
      // in its open set.
      if (!a.collider->enabled())
        continue;
      std::set<const Collider*> expected;
      for (const Item& b : items) {
        if (&a != &b && b.collider->enabled() && meets(a, b) && touching(a, b))
          expected.insert(b.collider);
      }
      // Since each enabled item is compared with its own expected set, a pair reported to just one
      // of its two sides fails as well. Stopping at the first wrong step keeps later steps from
      // burying the cause.
      ASSERT_EQ(a.partners->open, expected);
    }
  }
}

// Writes "<name> enter|exit <other's name>" for the trigger hooks of its object.
class PairLog : public Component {
 public:
  explicit PairLog(std::vector<std::string>* journal) : journal_(journal) {}
  void OnTriggerEnter(Collider& other) override { Note("enter", other); }
  void OnTriggerExit(Collider& other) override { Note("exit", other); }

 private:
  // Uses names where ContactLog uses tags, because the test that needs it gives each item a name
  // of its own.
  void Note(const char* what, const Collider& other) {
    journal_->push_back(gameObject()->name() + " " + what + " " + other.gameObject()->name());
  }
  std::vector<std::string>* journal_;
};

// Runs a change once, from inside the first trigger hook its object gets.
class OnFirstEnter : public Component {
 public:
  explicit OnFirstEnter(std::function<void()> change) : change_(std::move(change)) {}
  void OnTriggerEnter(Collider&) override {
    // The exchange empties the member before the change runs, so a second enter finds nothing to
    // do. The local holds the function while it runs, whatever the change does to this component.
    if (auto change = std::exchange(change_, nullptr))
      change();
  }

 private:
  std::function<void()> change_;
};

// Only colliders whose transforms said they moved are looked at again; whatever moves them from
// above (a parent, a grandparent, a new parent, a turn) says so, and a ray cast that reads the new
// place in between does not hide the move from the step.
TEST_F(PhysicsTest, AStillColliderMovedFromAboveIsSeenMovedByTheNextStep) {
  GameObject* brick = Box("brick", {0, 0, 0}, {1, 1, 1}, "Brick");
  brick->AddComponent<Rigidbody>()->isKinematic = true;
  brick->AddComponent<ContactLog>(&journal_, "brick");
  GameObject* grandparent = GameObject::Create("grandparent");
  GameObject* parent = GameObject::Create("parent", grandparent);
  GameObject* zone = Box("zone", {10, 0, 0}, {2, 2, 2}, "Alarm");
  zone->SetParent(parent);
  zone->GetComponent<BoxCollider>()->SetTrigger(true);
  GameObject* elsewhere = GameObject::Create("elsewhere");
  // With the new parent at x -10, the zone's local x of 10 will land on the brick at the origin.
  elsewhere->transform().SetLocalPosition({-10, 0, 0});
  Steps(2);
  // Starting apart is a precondition: the first case expects an enter, which only comes if the
  // pair is still closed.
  ASSERT_TRUE(journal_.empty());
  const struct {
    const char* change;
    std::function<void()> apply;
    // Null stands for the ray cast case. Its expected line, "brick enter Alarm", is filled in by
    // the loop below.
    const char* heard;
  } cases[] = {
      {"its parent moves it onto the brick",
       [&] {
         parent->transform().SetLocalPosition({-10, 0, 0});
       },
       "brick enter Alarm"},
      {"its grandparent lifts it off",
       [&] {
         grandparent->transform().SetLocalPosition({0, 5, 0});
       },
       "brick exit Alarm"},
      {"its grandparent puts it back, and a ray cast reads it first",
       [&] {
         grandparent->transform().SetLocalPosition({0, 0, 0});
         // The cast makes the engine work out the zone's new place before the step does. If that
         // alone marked the zone as up to date, the step would miss the move and the enter would
         // never come.
         EXPECT_TRUE(physics().Raycast(Ray{{0, 0, -5}, {0, 0, 1}}));
       },
       nullptr},
      {"its parent shrinks it off the brick",
       [&] {
         // The zone's local x of 10 shrinks to 1, which puts it at world x -9, well away from the
         // brick.
         parent->transform().SetLocalScale({0.1f, 1, 1});
       },
       "brick exit Alarm"},
      {"a new parent takes it back over the brick", [&] { zone->SetParent(elsewhere); },
       "brick enter Alarm"},
      {"the new parent turns it away",
       [&] {
         // The zone hangs 10 units out from a parent at x -10. A quarter turn about y swings it
         // off the x axis to x -10 and 10 units along z.
         elsewhere->transform().SetLocalRotation(Quat::Euler({0, 90, 0}));
       },
       "brick exit Alarm"},
  };
  // The cases run in sequence on the same objects, each starting from the place the last one left,
  // so enters and exits must alternate.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.change);
    journal_.clear();
    c.apply();
    Steps(1);
    if (c.heard == nullptr)
      EXPECT_EQ(journal_, (std::vector<std::string>{"brick enter Alarm"}));
    else
      EXPECT_EQ(journal_, (std::vector<std::string>{c.heard}));
  }
}

// A hook may switch a collider on, move a still one or destroy one whose pair comes later in the
// same step: the pair of the destroyed one never opens, the others take part from the next step.
TEST_F(PhysicsTest, CollidersSwitchedOnMovedOrDestroyedByAHookCountFromTheNextStep) {
  // The brick is registered first, so it is the first collider of each pair here and the zones
  // follow in the order they are made.
  GameObject* brick = Box("brick", {0, 0, 0}, {1, 1, 1}, "Brick");
  brick->AddComponent<Rigidbody>()->isKinematic = true;
  brick->AddComponent<ContactLog>(&journal_, "brick");
  auto zone = [](const char* tag, Vec3 at) {
    GameObject* o = Box(tag, at, {2, 2, 2}, tag);
    o->GetComponent<BoxCollider>()->SetTrigger(true);
    return o;
  };
  GameObject* first = zone("First", {0, 0, 0});
  GameObject* doomed = zone("Doomed", {0, 0, 0});
  GameObject* far = zone("Far", {50, 0, 0});
  GameObject* off = zone("Off", {0, 0, 0});
  off->GetComponent<BoxCollider>()->SetEnabled(false);
  // Runs while the pair of the brick and First is being handled. The brick has already written its
  // line, and the pair with Doomed would be next.
  first->AddComponent<OnFirstEnter>([&] {
    off->GetComponent<BoxCollider>()->SetEnabled(true);
    far->transform().SetLocalPosition({0, 0, 0.5f});
    doomed->Destroy();
  });
  Steps(1);
  EXPECT_EQ(journal_, (std::vector<std::string>{"brick enter First"}));
  journal_.clear();
  Steps(1);
  // Far comes before Off although Off was switched on first: registration decides the order, not
  // the order of the changes.
  EXPECT_EQ(journal_, (std::vector<std::string>{"brick enter Far", "brick enter Off"}));
  journal_.clear();
  Steps(2);
  EXPECT_TRUE(journal_.empty());
  EXPECT_EQ(physics().RaycastAll(Ray{{0, -5, 0}, {0, 1, 0}}).size(), 4u);  // all but Doomed
}

// The hooks of a step come in the order of its pairs: by the first collider's registration, then
// the second's; exits and enters of one step mixed in that one order. Checked against every pair
// tested one by one, over layouts that put the colliders in lanes, in a pile, in a tower, far
// apart, and under one floor that meets them all, moved between steps. Places are multiples of a
// quarter and sizes of a half, so no pair lies near the contact margin.
TEST_F(PhysicsTest, HooksComeInPairOrderOverManyLayouts) {
  std::mt19937 random(11);
  // Gives a whole number from 0 to the argument, both included, as a float.
  auto pick = [&random](int most) {
    return static_cast<float>(std::uniform_int_distribution<int>(0, most)(random));
  };
  using Place = std::function<Vec3(int item)>;
  const struct {
    const char* layout;
    Place place;
  } layouts[] = {
      {"five lanes along z",
       [&](int) {
         // The lanes are 5.2 apart and the widest items are 2 wide, so items in different lanes
         // cannot touch and pairs arise only along z.
         return Vec3{-10.4f + 5.2f * pick(4), 0, 0.25f * pick(120)};
       }},
      {"a pile",
       [&](int) {
         return Vec3{0.25f * pick(8), 0.25f * pick(8), 0.25f * pick(8)};
       }},
      {"a tower",
       [&](int) {
         return Vec3{0, 0.25f * pick(200), 0.25f * pick(2)};
       }},
      {"far apart, some very far",
       [&](int i) {
         // Items 0, 7, 14 and so on are spread up to 4096 away in steps of 1024, the rest up to 40
         // away in steps of 10. With sizes of at most 2, two items meet only when they land on the
         // same spot.
         const float reach = i % 7 == 0 ? 4096 : 40;
         return Vec3{reach * (pick(8) - 4) / 4, 0, reach * (pick(8) - 4) / 4};
       }},
      {"under a floor",
       [&](int i) {
         // The floor's top is at -1 + 0.75 = -0.25 and the items reach down to -0.5, so each
         // overlaps it by a quarter. Places run from 0 to 20, well within the floor's half width
         // of 50.
         return i == 0 ? Vec3{0, -1, 0} : Vec3{0.25f * pick(80), 0, 0.25f * pick(80)};
       }},
  };
  for (const auto& layout : layouts) {
    SCOPED_TRACE(layout.layout);
    // A fresh engine for each layout, so that an item's index is also its place in the
    // registration order.
    TestEngine engine;
    std::vector<std::string> journal;
    struct Item {
      GameObject* object;
      BoxCollider* collider;
      bool body;
    };
    std::vector<Item> items;
    for (int i = 0; i < 48; ++i) {
      const bool floor = std::string_view(layout.layout) == "under a floor" && i == 0;
      const Vec3 size =
          floor ? Vec3{100, 1.5f, 100} : Vec3{0.5f + 0.5f * pick(3), 1, 0.5f + 0.5f * pick(3)};
      GameObject* o = Box(("item" + std::to_string(i)).c_str(), layout.place(i), size);
      auto* collider = o->GetComponent<BoxCollider>();
      collider->SetTrigger(floor || pick(1) == 1);
      // Every third item is static and so is the floor, which makes the floor a trigger that pairs
      // only with items that have a body.
      const bool body = !floor && i % 3 != 0;
      if (body)
        o->AddComponent<Rigidbody>()->isKinematic = true;
      o->AddComponent<PairLog>(&journal);
      items.push_back({o, collider, body});
    }
    auto touching = [](const Item& a, const Item& b) {
      const Vec3 d = a.object->transform().position() - b.object->transform().position();
      const Vec3 reach = (a.collider->size() + b.collider->size()) * 0.5f;
      return std::fabs(d.x) <= reach.x && std::fabs(d.y) <= reach.y && std::fabs(d.z) <= reach.z;
    };
    // Index pairs, the lower index first, that were open after the previous round.
    std::set<std::pair<size_t, size_t>> open;
    for (int round = 0; round < 4; ++round) {
      SCOPED_TRACE("round " + std::to_string(round));
      std::vector<std::string> expected;
      std::set<std::pair<size_t, size_t>> nowOpen;
      // The nested loops produce the required order by themselves: by the lower index, then the
      // higher, with the lines for the two sides next to each other.
      for (size_t a = 0; a < items.size(); ++a) {
        for (size_t b = a + 1; b < items.size(); ++b) {
          const Item& p = items[a];
          const Item& q = items[b];
          const bool meets =
              (p.collider->isTrigger() || q.collider->isTrigger()) && (p.body || q.body);
          const bool now = meets && touching(p, q);
          const bool was = open.count({a, b}) > 0;
          if (now)
            nowOpen.insert({a, b});
          // A pair that stayed open or stayed closed must write nothing.
          if (now == was)
            continue;
          const char* what = now ? " enter " : " exit ";
          expected.push_back(p.object->name() + what + q.object->name());
          expected.push_back(q.object->name() + what + p.object->name());
        }
      }
      journal.clear();
      engine.Step(Physics::kFixedDeltaTime);
      ASSERT_EQ(journal, expected);
      // Makes sure the layout really produces overlaps, since an empty journal would match an
      // empty expectation and prove nothing.
      ASSERT_GT(nowOpen.size(), 0u);
      open = nowOpen;
      for (size_t i = 0; i < items.size(); ++i) {
        // Bodies move each round, static items about one time in ten. A floor picked this way is
        // put back where it already was.
        if (items[i].body || pick(9) == 0)
          items[i].object->transform().SetLocalPosition(layout.place(static_cast<int>(i)));
      }
    }
  }
}

// ---- Collisions ------------------------------------------------------------------------------

TEST_F(PhysicsTest, CollisionEnterReportsTheOtherColliderAndContactOnceOnBothSides) {
  GameObject* brick = Box("brick", {0, 0, 3}, {1, 1, 1}, "Brick");
  brick->AddComponent<ContactLog>(&journal_, "brick");
  Rigidbody* ball = Ball("ball", {0, 0, 0}, {0, 0, 10});
  auto* ballLog = ball->gameObject()->AddComponent<ContactLog>(&journal_, "ball");
  // The ball covers 0.2 units a step and has 2 to go, so it arrives after about ten steps. The
  // rest of the thirty check that lying against the face brings no second hit.
  Steps(30);

  EXPECT_EQ(journal_, (std::vector<std::string>{"brick hit Ball", "ball hit Brick"}));
  ASSERT_EQ(ballLog->collisions.size(), 1u);
  const Collision& hit = ballLog->collisions[0];
  EXPECT_EQ(hit.collider, brick->GetComponent<BoxCollider>());
  EXPECT_EQ(hit.gameObject, brick);
  ASSERT_EQ(hit.contacts.size(), 1u);
  ExpectNear(hit.contacts[0].point, {0, 0, 2.5f}, 0.02f);
  // The normal points from the other collider towards the one that receives the hook, so the two
  // sides see opposite signs.
  ExpectNear(hit.contacts[0].normal, {0, 0, -1});
  const Collision& seen = brick->GetComponent<ContactLog>()->collisions.at(0);
  ExpectNear(seen.contacts[0].normal, {0, 0, 1});
  // Bounciness 0: it stops against the face and rests there.
  EXPECT_NEAR(ball->transform().position().z, 2, 0.02f);
  ExpectNear(ball->velocity, {0, 0, 0});
}

TEST_F(PhysicsTest, BounceAndFrictionShapeTheVelocityOffAWall) {
  struct Case {
    float bounciness, ballFriction, wallFriction;
    Vec3 after;
  };
  // The wall keeps its default bounciness, so the ball's own value sets how much of the speed 4
  // along z comes back. In the fourth case friction may take up to 0.4 x 4 = 1.6 off the sliding
  // speed, leaving 3 - 1.6 = 1.4; in the last it may take up to 4, more than the 3 there is, so
  // the slide ends at zero and does not reverse.
  const Case cases[] = {
      {1, 0, 0.4f, {3, 0, -4}},     // elastic: speed kept, angle mirrored
      {0.5f, 0, 0.4f, {3, 0, -2}},  // half the normal speed comes back
      {0, 0, 0.4f, {3, 0, 0}},      // slides along the wall
      {0, 1, 0.4f, {1.4f, 0, 0}},   // the lesser friction: 0.4 x normal impulse 4
      {0, 1, 1, {0, 0, 0}},         // enough friction to stop the slide
  };
  for (const Case& c : cases) {
    TestEngine engine;
    GameObject* wall = Box("WallUp", {0, 0, 5}, {100, 10, 1}, "WallUp");
    wall->GetComponent<BoxCollider>()->material.friction = c.wallFriction;
    Rigidbody* ball = Ball("ball", {0, 0, 0}, {3, 0, 4});
    auto* sphere = ball->gameObject()->GetComponent<SphereCollider>();
    sphere->material = {c.bounciness, c.ballFriction};
    // Stops at the step in which the wall takes the forward speed, so the velocity is checked
    // before further contact can alter it. The limit of 100 steps, twice what the trip needs, ends
    // the loop if the wall is missed.
    for (int i = 0; i < 100 && ball->velocity.z > 0; ++i)
      engine.Step(Physics::kFixedDeltaTime);
    ExpectNear(ball->velocity, c.after);
    EXPECT_LE(ball->transform().position().z, 4 + 1e-3f) << "inside the wall";
  }
}

TEST_F(PhysicsTest, AFastBallStopsAtAThinWallInsteadOfPassingThrough) {
  GameObject* wall = Box("wall", {0, 0, 5}, {10, 10, 0.2f}, "WallUp");
  wall->AddComponent<ContactLog>(&journal_, "wall");
  Rigidbody* ball = Ball("ball", {0, 0, 0}, {0, 0, 230}, 0.25f);  // 4.6 units a step
  ball->gameObject()->GetComponent<SphereCollider>()->material.bounciness = 1;
  // The first step brings the ball to z 4.6, just short of the wall. Unhindered, the second would
  // put it at 9.2, beyond the far face at 5.1 without ever overlapping the wall at the end of a
  // step, so the path between has to be tested.
  Steps(1);
  Steps(1);
  EXPECT_EQ(journal_, (std::vector<std::string>{"wall hit Ball"}));
  EXPECT_LT(ball->transform().position().z, 4.75f + 0.02f);
  EXPECT_NEAR(ball->velocity.z, -230, 1e-2f);
}

TEST_F(PhysicsTest, TwoEqualBallsMeetingHeadOnElasticallySwapVelocities) {
  Rigidbody* left = Ball("left", {-2, 0, 0}, {5, 0, 0});
  Rigidbody* right = Ball("right", {2, 0, 0}, {-3, 0, 0});
  // Only the left ball is made bouncy, and that is enough for a full exchange: the right one keeps
  // its default.
  left->gameObject()->GetComponent<SphereCollider>()->material.bounciness = 1;
  Steps(40);
  ExpectNear(left->velocity, {-3, 0, 0});
  ExpectNear(right->velocity, {5, 0, 0});
}

TEST_F(PhysicsTest, ABallFallsOntoAFloorAndRestsThere) {
  Box("floor", {0, -1, 0}, {10, 2, 10}, "Floor");  // top at y = 0
  Rigidbody* ball = Ball("ball", {0, 2, 0}, {});
  ball->useGravity = true;
  ball->gameObject()->AddComponent<ContactLog>(&journal_, "ball");
  // The fall of 1.5 units takes a little over half a second of these three. During the long rest
  // that follows, the contact must count as one and not be entered again.
  Steps(150);
  EXPECT_NEAR(ball->transform().position().y, 0.5f, 0.02f);
  // Gravity adds 9.81 x 0.02, about 0.2, in a single step, so the tolerance leaves room for the
  // speed of one step that the floor has yet to take away.
  EXPECT_NEAR(ball->velocity.y, 0, 0.25f);
  EXPECT_EQ(journal_, (std::vector<std::string>{"ball hit Floor"}));
}

TEST_F(PhysicsTest, ASphereMeetsATurnedBoxOnItsTurnedFace) {
  GameObject* ramp = Box("ramp", {0, 0, 0}, {10, 1, 10}, "Floor");
  ramp->transform().SetLocalRotation(Quat::Euler({0, 0, 30}));
  Rigidbody* ball = Ball("ball", {0, 3, 0}, {});
  ball->useGravity = true;
  auto* log = ball->gameObject()->AddComponent<ContactLog>(&journal_, "ball");
  Steps(60);
  ASSERT_EQ(log->collisions.size(), 1u);
  // The face normal of a box turned by 30 degrees about z is (-sin 30, cos 30, 0).
  ExpectNear(log->collisions[0].contacts[0].normal, {-0.5f, std::sqrt(3.0f) / 2, 0});
  // Friction 0.4 is below tan 30: it slides down the face, on it and not in it.
  const Vec3 local = ramp->transform().InverseTransformPoint(ball->transform().position());
  // In the ramp's own space the ball's centre lies half the thickness plus the radius above the
  // middle: 0.5 + 0.5 = 1.
  EXPECT_NEAR(local.y, 1.0f, 0.03f);
}

TEST_F(PhysicsTest, SameSceneGivesTheSameResultBitForBit) {
  // Builds and runs the whole scene in an engine of its own, so the two runs share nothing but the
  // process and its heap.
  auto run = [](std::vector<std::string>& journal) {
    TestEngine engine;
    std::vector<Vec3> positions;
    Box("floor", {0, -1, 0}, {20, 2, 20}, "Floor");
    Box("wall", {0, 2, 6}, {20, 6, 1}, "WallUp");
    std::vector<Rigidbody*> balls;
    // Neighbours start 0.6 apart along x with a diameter of 1, so they already overlap and push
    // one another from the first step. That gives the solver many contacts whose order matters.
    for (int i = 0; i < 12; ++i) {
      Rigidbody* ball =
          Ball("ball", {-3 + 0.6f * i, 1 + 0.3f * (i % 3), 0}, {0.5f * (i % 4), 0, 6});
      ball->useGravity = true;
      ball->gameObject()->GetComponent<SphereCollider>()->material.bounciness = 0.8f;
      ball->gameObject()->AddComponent<ContactLog>(&journal, "ball" + std::to_string(i));
      balls.push_back(ball);
    }
    // A thirtieth of a second is not a whole number of fixed steps, so frames run one step or two
    // and the carried-over time is part of what must repeat.
    for (int i = 0; i < 120; ++i)
      engine.Step(1 / 30.0f);
    for (Rigidbody* ball : balls)
      positions.push_back(ball->transform().position());
    return positions;
  };
  std::vector<std::string> first, second;
  const std::vector<Vec3> a = run(first);
  // These blocks stay allocated during the second run, so its objects are likely to get other
  // addresses. An order that depended on pointer values would then show up as a difference.
  std::vector<std::unique_ptr<int[]>> shuffleTheHeap;
  for (int i = 0; i < 64; ++i)
    shuffleTheHeap.push_back(std::make_unique<int[]>(static_cast<size_t>(i * 13 + 1)));
  const std::vector<Vec3> b = run(second);
  // Compares the floats exactly: a tolerance would hide a change in the order of the sums.
  EXPECT_EQ(a, b);
  EXPECT_EQ(first, second);
  // More lines than there are balls, so the scene did produce contacts worth comparing.
  EXPECT_GT(first.size(), 12u);
}

TEST_F(PhysicsTest, ACollisionNeedsADynamicBody) {
  GameObject* wall = Box("wall", {0, 0, 0}, {2, 2, 2}, "WallUp");
  wall->AddComponent<ContactLog>(&journal_, "wall");
  GameObject* mover = Box("mover", {0, 0, 0.5f}, {1, 1, 1}, "Brick");
  auto* body = mover->AddComponent<Rigidbody>();
  body->isKinematic = true;
  Steps(3);
  EXPECT_TRUE(journal_.empty());
  EXPECT_EQ(mover->transform().position().z, 0.5f);  // a kinematic body is never pushed
  body->isKinematic = false;
  body->useGravity = false;
  Steps(1);
  EXPECT_EQ(journal_, (std::vector<std::string>{"wall hit Brick"}));
  // Along z the boxes overlap by 1.5 - 0.5 = 1, along x and y by 1.5. The push goes along z and
  // ends with the faces touching at 1.5.
  EXPECT_NEAR(mover->transform().position().z, 1.5f, 1e-4f);  // pushed out the shortest way
}

TEST_F(PhysicsTest, ColliderBelowABodyMovesAndBouncesWithIt) {
  Box("wall", {0, 0, 5}, {10, 10, 1});
  GameObject* root = GameObject::Create("shell");
  auto* body = root->AddComponent<Rigidbody>();
  body->useGravity = false;
  body->velocity = {0, 0, 5};
  // The body sits on the root and the sphere on its child, so a hit on the child's collider has to
  // change the velocity of the body above it.
  GameObject* child = GameObject::Create("core", root);
  child->AddComponent<SphereCollider>()->material.bounciness = 1;
  EXPECT_EQ(child->GetComponent<SphereCollider>()->attachedRigidbody(), body);
  Steps(60);
  EXPECT_NEAR(body->velocity.z, -5, 1e-3f);
  root->RemoveComponent(body);
  // The link is gone as soon as the body is removed, with no step needed.
  EXPECT_EQ(child->GetComponent<SphereCollider>()->attachedRigidbody(), nullptr);
}

// ---- Motion ----------------------------------------------------------------------------------

TEST_F(PhysicsTest, BodiesMoveByVelocityAndGravityUnlessKinematic) {
  struct Case {
    bool useGravity, isKinematic;
    Vec3 after;  // position after one second from the origin with velocity (1, 0, 0)
  };
  // Semi-implicit Euler over 50 steps: y = -g dt^2 (1 + 2 + ... + 50).
  const float fallen = -9.81f * Physics::kFixedDeltaTime * Physics::kFixedDeltaTime * 1275;
  // The fall comes to about -5.003, while exact motion would give -4.905. The tolerance of 0.001
  // therefore pins down that velocity is updated before position. A kinematic body ignores its
  // velocity as well as gravity.
  const Case cases[] = {
      {true, false, {1, fallen, 0}},
      {false, false, {1, 0, 0}},
      {true, true, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    TestEngine engine;
    GameObject* o = GameObject::Create("body");
    auto* body = o->AddComponent<Rigidbody>();
    body->useGravity = c.useGravity;
    body->isKinematic = c.isKinematic;
    body->velocity = {1, 0, 0};
    for (int i = 0; i < 50; ++i)
      engine.Step(Physics::kFixedDeltaTime);
    ExpectNear(o->transform().position(), c.after);
  }
}

TEST_F(PhysicsTest, ForcesActOverTheNextStepAndImpulsesAtOnce) {
  GameObject* o = GameObject::Create("body");
  auto* body = o->AddComponent<Rigidbody>();
  body->useGravity = false;
  body->mass = 2;
  body->AddForce({50, 0, 0});
  // The force is only stored so far; the velocity changes when the step runs.
  EXPECT_EQ(body->velocity.x, 0);
  Steps(1);
  EXPECT_NEAR(body->velocity.x, 0.5f, 1e-6f);  // 50 / 2 x 0.02
  Steps(1);
  EXPECT_NEAR(body->velocity.x, 0.5f, 1e-6f);  // spent
  body->AddForce({0, 4, 0}, ForceMode::Impulse);
  // No step has run: the impulse of 4 is divided by the mass of 2 straight away.
  EXPECT_NEAR(body->velocity.y, 2, 1e-6f);
  body->AddTorque({0, 10, 0}, ForceMode::VelocityChange);
  Steps(1);
  EXPECT_GT(o->transform().rotation().y, 0);  // turned about +Y
  // The body still moves at 0.5 along x, so the next step has to clear that speed and not merely
  // hold the position.
  body->freezePosition.x = true;
  Steps(1);
  EXPECT_EQ(body->velocity.x, 0);
}

TEST_F(PhysicsTest, StepRunsWholeFixedStepsAndCapsTheBacklog) {
  GameObject* o = GameObject::Create("body");
  auto* body = o->AddComponent<Rigidbody>();
  const float oneStep = -9.81f * Physics::kFixedDeltaTime;
  // Half a fixed step is kept for later and moves nothing. The second half completes one step.
  engine_.Step(0.01f);
  EXPECT_EQ(body->velocity.y, 0);
  engine_.Step(0.01f);
  EXPECT_NEAR(body->velocity.y, oneStep, 1e-5f);
  // One second is worth fifty steps, but a single frame runs at most kMaxStepsPerFrame of them.
  engine_.Step(1.0f);
  EXPECT_NEAR(body->velocity.y, oneStep * (1 + Physics::kMaxStepsPerFrame), 1e-4f);
  // A frame of no length shows that the time over the limit was dropped: any backlog still owed
  // would run here and change the velocity.
  engine_.Step(0.0f);
  EXPECT_NEAR(body->velocity.y, oneStep * (1 + Physics::kMaxStepsPerFrame), 1e-4f);
}

// ---- Changes made by hooks -------------------------------------------------------------------

TEST_F(PhysicsTest, AnObjectDestroyedInItsHookGetsNoFurtherHooks) {
  GameObject* wall = Box("wall", {0, 0, 1}, {4, 4, 1}, "WallUp");
  wall->AddComponent<ContactLog>(&journal_, "wall");
  GameObject* zone = Box("zone", {0, 0, 0}, {4, 4, 4}, "Zone");
  zone->GetComponent<BoxCollider>()->SetTrigger(true);
  zone->AddComponent<ContactLog>(&journal_, "zone");
  Rigidbody* ball = Ball("ball", {0, 0, 0.1f}, {0, 0, 1});
  // Added before the ball's log, so the log would be the next to hear of the hit if destruction
  // did not stop the remaining hooks.
  ball->gameObject()->AddComponent<DestroySelfOnContact>();
  ball->gameObject()->AddComponent<ContactLog>(&journal_, "ball");
  // Turns empty when the body is destroyed, which a bare pointer could not show.
  engine::Ref<Rigidbody> ref(ball);
  Steps(5);
  // The wall pair comes first (registration order); the ball is gone before its log sees it,
  // and its trigger pair never opens, so the zone hears nothing now or later.
  EXPECT_EQ(journal_, (std::vector<std::string>{"wall hit Ball"}));
  EXPECT_FALSE(ref);
}

TEST_F(PhysicsTest, ColliderSwitchedOffInAHookStopsTheRestOfItsObjectsHooks) {
  Box("wall", {0, 0, 1}, {4, 4, 1}, "WallUp");
  Rigidbody* ball = Ball("ball", {0, 0, 0.1f}, {0, 0, 1});
  ball->gameObject()->AddComponent<DisableColliderOnHit>();
  ball->gameObject()->AddComponent<ContactLog>(&journal_, "ball");
  Steps(3);
  EXPECT_TRUE(journal_.empty());
  // Switching the collider on again makes this a new contact, so the hit hook fires again and the
  // same component switches it off once more.
  ball->gameObject()->GetComponent<Collider>()->SetEnabled(true);
  Steps(1);
  EXPECT_TRUE(journal_.empty());  // switched off again by the new contact before the log
}

TEST_F(PhysicsTest, AnObjectDestroyedByTheOtherSideGetsNoHook) {
  Rigidbody* ball = Ball("ball", {0, 0, 0}, {0, 0, 5});
  ball->gameObject()->AddComponent<ContactLog>(&journal_, "ball");
  GameObject* brick = Box("brick", {0, 0, 1}, {1, 1, 1}, "Brick");
  // Added before the brick's log: the log must still hear the hit, since the object destroyed is
  // the other one.
  brick->AddComponent<DestroyOtherOnHit>(ball->gameObject());
  brick->AddComponent<ContactLog>(&journal_, "brick");
  // The zone overlaps the ball from the start but is made last, so its pair is handled only after
  // the brick has destroyed the ball.
  GameObject* zone = Box("zone", {0, 0, 0}, {1, 1, 1}, "Zone");
  zone->GetComponent<BoxCollider>()->SetTrigger(true);
  zone->AddComponent<ContactLog>(&journal_, "zone");
  Steps(10);
  // Pairs in registration order: (ball, brick) reaches the ball first; then the brick destroys
  // the ball and still hears of the hit itself. The ball's trigger pair, next in line, never
  // opens, so the zone hears nothing now or later.
  EXPECT_EQ(journal_, (std::vector<std::string>{"ball hit Brick", "brick hit Ball"}));
}

TEST_F(PhysicsTest, DestroyingATriggerWhileSomethingIsInsideIsSafe) {
  GameObject* zone = Box("zone", {0, 0, 0}, {2, 2, 2}, "Zone");
  zone->GetComponent<BoxCollider>()->SetTrigger(true);
  zone->AddComponent<DestroySelfOnContact>();
  Rigidbody* ball = Ball("ball", {0, 0, 0}, {});
  ball->gameObject()->AddComponent<ContactLog>(&journal_, "ball");
  Steps(3);
  // The ball still hears of the zone it touched, and of it leaving.
  EXPECT_EQ(journal_, (std::vector<std::string>{"ball enter Zone", "ball exit Zone"}));
  // The ray ends at x -1, on the near face of the destroyed zone and short of the ball's edge at
  // -0.5, so a zone left behind is the only thing it could hit.
  EXPECT_FALSE(physics().Raycast(Ray{{-5, 0, 0}, {1, 0, 0}}, 4));
}

// ---- Template fields -------------------------------------------------------------------------

TEST_F(PhysicsTest, LoadFieldsReadsTemplateValues) {
  // Collects the errors of the loads that use it. A single context serves three components here,
  // so the zero checked below covers them all.
  engine::TemplateContext context("Prefab/Test", engine_.log());
  GameObject* o = GameObject::Create("o");
  auto* box = o->AddComponent<BoxCollider>();
  box->LoadFields(nlohmann::json::parse(R"({"type": "BoxCollider", "isTrigger": true,
      "center": [1, 2, 3], "size": [2, 3.5, 4], "bounciness": 0.5, "friction": 0})"),
                  context);
  auto* sphere = o->AddComponent<SphereCollider>();
  sphere->LoadFields(nlohmann::json::parse(R"({"radius": 0.25})"), context);
  auto* body = o->AddComponent<Rigidbody>();
  body->LoadFields(nlohmann::json::parse(R"({"mass": 3, "drag": 0.5, "useGravity": false,
      "isKinematic": true, "freezePosition": [false, true, false]})"),
                   context);
  EXPECT_EQ(context.errors, 0);
  EXPECT_TRUE(box->isTrigger());
  EXPECT_EQ(box->center(), (Vec3{1, 2, 3}));
  EXPECT_EQ(box->size(), (Vec3{2, 3.5f, 4}));
  // The fractions used here are exact in binary, so plain equality is enough.
  EXPECT_EQ(box->material.bounciness, 0.5f);
  EXPECT_EQ(box->material.friction, 0);
  EXPECT_EQ(sphere->radius(), 0.25f);
  EXPECT_EQ(body->mass, 3);
  EXPECT_EQ(body->drag, 0.5f);
  EXPECT_FALSE(body->useGravity);
  EXPECT_TRUE(body->isKinematic);
  EXPECT_TRUE(body->freezePosition.y);
  EXPECT_FALSE(body->freezePosition.x);
}

TEST_F(PhysicsTest, LoadFieldsReportsWrongFieldsAndKeepsDefaults) {
  // Declares the errors that the bad fields will write, matched by the template's name, since an
  // undeclared error in the engine log fails the test. It has to live as long as the loads below.
  ExpectErrors expected(engine_, "Prefab/Test");
  struct Case {
    const char* type;
    const char* fields;
  };
  // Each case has exactly one wrong field: a wrong type, a list of the wrong length, a value out
  // of range, or a null. The mass of 1e39 is a valid JSON number but too large for a float, and a
  // 1 does not pass for a boolean.
  const Case cases[] = {
      {"BoxCollider", R"({"isTrigger": "yes"})"}, {"BoxCollider", R"({"size": [1, 2]})"},
      {"BoxCollider", R"({"size": [1, -2, 3]})"}, {"BoxCollider", R"({"center": "middle"})"},
      {"BoxCollider", R"({"bounciness": 2})"},    {"SphereCollider", R"({"radius": -1})"},
      {"SphereCollider", R"({"radius": null})"},  {"Rigidbody", R"({"mass": 0})"},
      {"Rigidbody", R"({"useGravity": 1})"},      {"Rigidbody", R"({"freezePosition": [true]})"},
      {"Rigidbody", R"({"mass": 1e39})"},
  };
  for (const Case& c : cases) {
    // A new context for each case, so its count speaks for that case alone.
    engine::TemplateContext context("Prefab/Test", engine_.log());
    GameObject* o = GameObject::Create(c.type);
    Component* component = nullptr;
    if (std::string(c.type) == "BoxCollider")
      component = o->AddComponent<BoxCollider>();
    else if (std::string(c.type) == "SphereCollider")
      component = o->AddComponent<SphereCollider>();
    else
      component = o->AddComponent<Rigidbody>();
    component->LoadFields(nlohmann::json::parse(c.fields), context);
    EXPECT_EQ(context.errors, 1) << c.type << " " << c.fields;
  }
  engine::TemplateContext context("Prefab/Test", engine_.log());
  GameObject* o = GameObject::Create("defaults");
  auto* box = o->AddComponent<BoxCollider>();
  // Two bad fields in one object: both are reported, so the first does not stop the reading of the
  // next.
  box->LoadFields(nlohmann::json::parse(R"({"size": [1, -2, 3], "isTrigger": 0})"), context);
  EXPECT_EQ(context.errors, 2);
  // The size is refused as a whole. The valid 3 for z is not taken over when y is negative.
  EXPECT_EQ(box->size(), (Vec3{1, 1, 1}));
  EXPECT_FALSE(box->isTrigger());
}

}  // namespace
