/*
 * Checks the life of game objects and the arithmetic of their transforms, plus the fake clock. For
 * the life cycle, small components write each hook they receive into a journal owned by the test,
 * and two of them switch on or destroy another object from inside a hook to check walks that nest.
 * The transform tests compare an object with a twin that reaches the same state another way, often
 * bit for bit. Objects are created after a TestEngine, and a journal has to outlive the last hook
 * that writes to it.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/Engine.h"
#include "support/TestEngine.h"

namespace {

using mergefort::testing::TestEngine;

using engine::Component;
using engine::GameObject;

// Records every hook it receives, in order, into a shared journal.
class Recorder : public Component {
 public:
  // Keeps only the pointer, so the journal must live until the component's last hook has run. The
  // name tells several recorders in one journal apart.
  explicit Recorder(std::vector<std::string>* journal, std::string name = "r")
      : journal_(journal), name_(std::move(name)) {}
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void Update() override { Note("Update"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }

 private:
  void Note(const char* hook) { journal_->push_back(name_ + "." + hook); }
  std::vector<std::string>* journal_;
  std::string name_;
};

TEST(GameObject, HooksRunInLifecycleOrder) {
  TestEngine engine;
  // Can be declared after the engine because the object is destroyed inside the test, so its last
  // hook has run before the journal goes away.
  std::vector<std::string> journal;
  GameObject* o = GameObject::Create("o");
  // The object is active, so Awake and OnEnable run during this call; Start waits for the next
  // step, which then runs Update as well.
  o->AddComponent<Recorder>(&journal);
  engine.Step(1 / 30.0f);
  // Switching off and on again repeats the disable and enable hooks but not Awake.
  o->SetActive(false);
  o->SetActive(true);
  // Both closing hooks run within this call, OnDisable before OnDestroy, without waiting for a
  // step.
  o->Destroy();
  EXPECT_EQ(journal,
            (std::vector<std::string>{"r.Awake", "r.OnEnable", "r.Start", "r.Update", "r.OnDisable",
                                      "r.OnEnable", "r.OnDisable", "r.OnDestroy"}));
}

// Switches another object on from its own enable hook, and grows its own object meanwhile.
class SwitchOnOther : public Component {
 public:
  SwitchOnOther(std::vector<std::string>* journal, GameObject* other)
      : journal_(journal), other_(other) {}
  // Runs inside the walk that enables its own object. The new component lengthens the list being
  // walked, and the second call starts a complete walk of another object before the first one has
  // finished.
  void OnEnable() override {
    journal_->push_back("switch.OnEnable");
    gameObject()->AddComponent<Recorder>(journal_, "added");
    other_->SetActive(true);
  }

 private:
  std::vector<std::string>* journal_;
  GameObject* other_;
};

TEST(GameObject, AnObjectSwitchedOnFromAHookWalksItsOwnListsAndTheOuterWalkGoesOn) {
  std::vector<std::string> journal;  // outlives the engine, whose end still disables the objects
  TestEngine engine;
  GameObject* other = GameObject::Create("other");
  // Switched off before it gets any components, so their Awake is held back until the hook
  // switches the object on. The child added below is held back too, through its inactive parent.
  other->SetActive(false);
  other->AddComponent<Recorder>(&journal, "other1");
  GameObject::Create("child", other)->AddComponent<Recorder>(&journal, "otherChild");
  other->AddComponent<Recorder>(&journal, "other2");
  GameObject* self = GameObject::Create("self");
  self->SetActive(false);
  // Has to come before "after" in the component list, so that there is still something left to
  // wake once the nested walk returns.
  self->AddComponent<SwitchOnOther>(&journal, other);
  self->AddComponent<Recorder>(&journal, "after");
  GameObject::Create("child", self)->AddComponent<Recorder>(&journal, "selfChild");
  self->SetActive(true);
  // The component added during the walk comes up by itself when added; the walk over the
  // first list goes on with the one after it, then the children.
  EXPECT_EQ(journal, (std::vector<std::string>{
                         "switch.OnEnable", "added.Awake", "added.OnEnable", "other1.Awake",
                         "other1.OnEnable", "other2.Awake", "other2.OnEnable", "otherChild.Awake",
                         "otherChild.OnEnable", "after.Awake", "after.OnEnable", "selfChild.Awake",
                         "selfChild.OnEnable"}));
}

// Destroys another tree from its own destroy hook, and adds a component to its object meanwhile.
class DestroyOther : public Component {
 public:
  DestroyOther(std::vector<std::string>* journal, GameObject* other)
      : journal_(journal), other_(other) {}
  // Runs while its own object is being destroyed. The component added here gets no hooks at all,
  // and the other tree is torn down completely before this call returns.
  void OnDestroy() override {
    journal_->push_back("destroyer.OnDestroy");
    gameObject()->AddComponent<Recorder>(journal_, "late");
    other_->Destroy();
  }

 private:
  std::vector<std::string>* journal_;
  GameObject* other_;
};

TEST(GameObject, ATreeDestroyedFromADestroyHookGoesWholeAndTheOuterDestroyGoesOn) {
  std::vector<std::string> journal;
  TestEngine engine;
  GameObject* other = GameObject::Create("other");
  other->AddComponent<Recorder>(&journal, "other");
  GameObject::Create("child", other)->AddComponent<Recorder>(&journal, "otherChild");
  GameObject* self = GameObject::Create("self");
  self->AddComponent<DestroyOther>(&journal, other);
  self->AddComponent<Recorder>(&journal, "after");
  GameObject* child = GameObject::Create("child", self);
  child->AddComponent<Recorder>(&journal, "selfChild");
  GameObject::Create("grandchild", child)->AddComponent<Recorder>(&journal, "grandchild");
  // Drops the Awake and OnEnable entries from building the trees, so the comparison covers the
  // teardown alone.
  journal.clear();
  // Goes over the tree twice, first with OnDisable for every object and then with OnDestroy,
  // parents before children. The destroying component does not note its own OnDisable, so the
  // journal starts with "after".
  self->Destroy();
  // The whole tree goes off first; the other tree goes whole in the middle of the walk, which
  // then goes on where it was. The component added on the way down never wakes.
  EXPECT_EQ(journal, (std::vector<std::string>{
                         "after.OnDisable", "selfChild.OnDisable", "grandchild.OnDisable",
                         "destroyer.OnDestroy", "other.OnDisable", "otherChild.OnDisable",
                         "other.OnDestroy", "otherChild.OnDestroy", "after.OnDestroy",
                         "selfChild.OnDestroy", "grandchild.OnDestroy"}));
  // Can still be read because no step has run since the destroy; the memory is kept until the end
  // of the frame.
  EXPECT_TRUE(other->destroyed());
  // Both trees have left the root at once, not at the end of the frame.
  EXPECT_EQ(engine.root().childCount(), 0);
}

TEST(GameObject, DestroyedObjectTestsAsNoneButStaysReadableUntilEndOfFrame) {
  TestEngine engine;
  GameObject* parent = GameObject::Create("parent");
  GameObject* child = GameObject::Create("child", parent);
  // Two ways of watching the same object: the Ref turns false as soon as the object is destroyed,
  // while the weak pointer expires only when its memory is freed.
  engine::Ref<GameObject> ref(child);
  std::weak_ptr<GameObject> weak = child->weak_from_this();
  child->Destroy();
  EXPECT_FALSE(ref);
  EXPECT_EQ(parent->Find("child"), nullptr);
  EXPECT_EQ(child->name(), "child");  // memory still there this frame
  // The end of this step releases the destroyed object.
  engine.Step(1 / 30.0f);
  EXPECT_TRUE(weak.expired());
}

TEST(GameObject, FindsDescendantsByPath) {
  TestEngine engine;
  GameObject* view = GameObject::Create("View");
  GameObject* content = GameObject::Create("Content", view);
  GameObject* close = GameObject::Create("btnClose", content);
  // An inactive object in the middle of the path must not stop Find, but it does make the button
  // below it inactive in the hierarchy.
  content->SetActive(false);
  // The path is relative to the object searched and leaves out its name, whereas Path() starts
  // with the topmost object, "View".
  EXPECT_EQ(view->Find("Content/btnClose"), close);
  EXPECT_EQ(view->Find("Content/missing"), nullptr);
  EXPECT_EQ(close->Path(), "View/Content/btnClose");
  EXPECT_FALSE(close->activeInHierarchy());
}

TEST(GameObject, MovingAnyChildToAnotherParentKeepsItsSiblingsInOrder) {
  TestEngine engine;
  // Tries each position in lists of one to five children, 15 combinations, so the first, a middle,
  // the last and an only child are all taken out.
  for (int count = 1; count <= 5; ++count) {
    for (int moved = 0; moved < count; ++moved) {
      SCOPED_TRACE(std::to_string(moved) + " of " + std::to_string(count));
      GameObject* from = GameObject::Create("from");
      GameObject* to = GameObject::Create("to");
      std::vector<std::string> expected;
      for (int i = 0; i < count; ++i) {
        GameObject::Create(std::to_string(i), from);
        if (i != moved)
          expected.push_back(std::to_string(i));
      }
      from->GetChild(moved)->SetParent(to);
      std::vector<std::string> left;
      for (int i = 0; i < from->childCount(); ++i)
        left.push_back(from->GetChild(i)->name());
      EXPECT_EQ(left, expected);
      // Stops here if the child did not arrive, since the next lines read child 0.
      ASSERT_EQ(to->childCount(), 1);
      EXPECT_EQ(to->GetChild(0)->name(), std::to_string(moved));
      EXPECT_EQ(to->GetChild(0)->parent(), to);
    }
  }
}

TEST(Transform, TranslateMovesByAWorldOffsetUnderAnyParents) {
  TestEngine engine;
  using engine::Quat;
  using engine::Vec3;
  const struct {
    const char* parents;
    Vec3 position;
    Quat rotation;
    Vec3 scale;
  } cases[] = {
      {"none", {}, Quat::Identity(), {1, 1, 1}},
      {"moved", {3, -2, 7}, Quat::Identity(), {1, 1, 1}},
      {"turned", {1, 0, 0}, Quat::AngleAxis(90, {0, 1, 0}), {1, 1, 1}},
      {"turned and scaled", {0, 4, 0}, Quat::AngleAxis(30, {1, 0, 0}), {2, 0.5f, 3}},
  };
  // No part is zero and the signs differ, so a mixed-up axis or a lost sign would show in the
  // result.
  const Vec3 offset{0.25f, -1.5f, 4};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.parents);
    GameObject* outer = GameObject::Create("outer");
    outer->transform().SetLocalPosition(c.position);
    outer->transform().SetLocalRotation(c.rotation);
    outer->transform().SetLocalScale(c.scale);
    // Adds a turn of 45 degrees below the outer object's pose. In the last case it sits under an
    // uneven scale, where turning the offset without also undoing the scale would give a wrong
    // place.
    GameObject* inner = GameObject::Create("inner", outer);
    inner->transform().SetLocalPosition({-1, 2, 0.5f});
    inner->transform().SetLocalRotation(Quat::AngleAxis(45, {0, 0, 1}));
    // Compares text through string_view because == on two char pointers would compare addresses. A
    // null parent leaves the object without any parent pose to undo.
    GameObject* parent = std::string_view(c.parents) == "none" ? nullptr : inner;
    GameObject* moved = GameObject::Create("moved", parent);
    // Same parent and same local start as the moved object, so a difference afterwards can come
    // only from Translate against reading, adding and setting the position.
    GameObject* twin = GameObject::Create("twin", parent);
    moved->transform().SetLocalPosition({1, 2, 3});
    twin->transform().SetLocalPosition({1, 2, 3});

    const Vec3 before = moved->transform().position();
    moved->transform().Translate(offset);
    twin->transform().SetPosition(twin->transform().position() + offset);
    // The same sums as the two steps, so physics moves a body to the same bits either way.
    EXPECT_EQ(moved->transform().localPosition().x, twin->transform().localPosition().x);
    EXPECT_EQ(moved->transform().localPosition().y, twin->transform().localPosition().y);
    EXPECT_EQ(moved->transform().localPosition().z, twin->transform().localPosition().z);
    const Vec3 after = moved->transform().position();
    // A tolerance is needed here: the world position was turned into a local one and back, which
    // rounds.
    EXPECT_NEAR(after.x, before.x + offset.x, 1e-4f);
    EXPECT_NEAR(after.y, before.y + offset.y, 1e-4f);
    EXPECT_NEAR(after.z, before.z + offset.z, 1e-4f);
  }
}

// A kept world pose must be what a pose worked out afresh gives, bit for bit, after any change
// above it: each case changes a three-level chain (top/middle/leaf) after the leaf's pose has been
// read, and the leaf is compared with a twin chain built new with the same local values.
TEST(Transform, KeptWorldPosesFollowEveryChangeAboveThem) {
  TestEngine engine;
  using engine::Quat;
  using engine::Transform;
  using engine::Vec3;
  struct Chain {
    GameObject* top;
    GameObject* middle;
    GameObject* leaf;
  };
  // The middle's turn and scale give the leaf's offset of (0.5, 0, -1) an effect on its world
  // place, so changes at any level reach the leaf's pose.
  auto build = [](GameObject* parent) {
    Chain c{GameObject::Create("top", parent), nullptr, nullptr};
    c.middle = GameObject::Create("middle", c.top);
    c.leaf = GameObject::Create("leaf", c.middle);
    c.top->transform().SetLocalPosition({1, 2, 3});
    c.middle->transform().SetLocalRotation(Quat::AngleAxis(30, {0, 1, 0}));
    c.middle->transform().SetLocalScale({2, 2, 2});
    c.leaf->transform().SetLocalPosition({0.5f, 0, -1});
    return c;
  };
  // Copies local values only, so that the target has to work out its own world pose.
  auto copyLocal = [](const GameObject& from, GameObject& to) {
    to.transform().SetLocalPosition(from.transform().localPosition());
    to.transform().SetLocalRotation(from.transform().localRotation());
    to.transform().SetLocalScale(from.transform().localScale());
  };
  GameObject* elsewhere = GameObject::Create("elsewhere");
  // Moved and turned away from the default, so that changing to this parent alters the leaf's
  // pose.
  elsewhere->transform().SetLocalPosition({-4, 0, 9});
  elsewhere->transform().SetLocalRotation(Quat::AngleAxis(90, {0, 0, 1}));
  const struct {
    const char* change;
    // A plain function pointer, so the cases cannot capture anything and get the new parent as an
    // argument.
    void (*apply)(const Chain& c, GameObject* elsewhere);
  } cases[] = {
      {"the top moves",
       [](const Chain& c, GameObject*) {
         c.top->transform().SetLocalPosition({7, 7, 7});
       }},
      {"the top turns",
       [](const Chain& c, GameObject*) {
         c.top->transform().SetLocalRotation(Quat::AngleAxis(45, {1, 0, 0}));
       }},
      {"the middle scales",
       [](const Chain& c, GameObject*) {
         c.middle->transform().SetLocalScale({1, 3, 0.5f});
       }},
      {"the middle is placed in the world",
       [](const Chain& c, GameObject*) {
         c.middle->transform().SetPosition({0, -5, 2});
       }},
      {"the middle is turned in the world",
       [](const Chain& c, GameObject*) {
         c.middle->transform().SetRotation(Quat::AngleAxis(10, {0, 0, 1}));
       }},
      {"the middle changes parents",
       [](const Chain& c, GameObject* to) { c.middle->SetParent(to); }},
      {"the middle changes parents keeping its place",
       [](const Chain& c, GameObject* to) { c.middle->SetParent(to, true); }},
      {"the leaf is translated",
       [](const Chain& c, GameObject*) {
         c.leaf->transform().Translate({1, 1, 1});
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.change);
    const Chain chain = build(nullptr);
    const uint64_t version = chain.leaf->transform().version();
    (void)chain.leaf->transform().world();
    // The version stands for the kept pose: a read must leave it alone, and every case below must
    // change it, even when the change is one or two levels above the leaf.
    EXPECT_EQ(chain.leaf->transform().version(), version) << "reading keeps the pose";
    c.apply(chain, elsewhere);
    EXPECT_NE(chain.leaf->transform().version(), version);

    // True for the two cases that change parents. Their twin chain needs a copy of the new parent,
    // which is first created above its top.
    const bool moved = chain.middle->parent() == elsewhere;
    Chain twin = build(moved ? GameObject::Create("elsewhere2") : nullptr);
    if (moved)
      copyLocal(*elsewhere, *twin.top->parent());
    copyLocal(*chain.top, *twin.top);
    // Copied after the change, so local values rewritten by it come along. When the middle kept
    // its place, its adjusted values are already in the copy and the twin needs only a plain
    // SetParent.
    copyLocal(*chain.middle, *twin.middle);
    copyLocal(*chain.leaf, *twin.leaf);
    if (moved)
      twin.middle->SetParent(twin.top->parent());
    const Transform& kept = chain.leaf->transform();
    const Transform& fresh = twin.leaf->transform();
    // Exact comparison works because both leaves have the same local values above them; the twin's
    // pose is first worked out here, while the other one was read before the change.
    EXPECT_EQ(kept.position(), fresh.position());
    EXPECT_EQ(kept.rotation(), fresh.rotation());
    EXPECT_EQ(kept.lossyScale(), fresh.lossyScale());
  }
}

TEST(Transform, WritingTheValueAlreadyThereKeepsThePosesBelow) {
  TestEngine engine;
  GameObject* parent = GameObject::Create("parent");
  GameObject* child = GameObject::Create("child", parent);
  parent->transform().SetLocalPosition({1, 2, 3});
  const uint64_t version = child->transform().version();
  parent->transform().SetLocalPosition({1, 2, 3});
  // A new object's scale is already one, so this writes nothing new either.
  parent->transform().SetLocalScale({1, 1, 1});
  EXPECT_EQ(child->transform().version(), version);
  // Adding -0.0 to 3 gives exactly 3, the same bits as before.
  parent->transform().SetLocalPosition({1, 2, -0.0f + 3});
  EXPECT_EQ(child->transform().version(), version);
  // -0.0 equals 0 with ==, but its sign bit differs. Values are told apart by their bits, so this
  // write counts as a change.
  parent->transform().SetLocalRotation({-0.0f, 0, 0, 1});  // the same turn, but other bits
  EXPECT_NE(child->transform().version(), version);
}

TEST(Transform, AnObjectTakenOutOfItsParentIsPlacedByItsOwnValues) {
  TestEngine engine;
  GameObject* parent = GameObject::Create("parent");
  GameObject* child = GameObject::Create("child", parent);
  parent->transform().SetLocalPosition({10, 0, 0});
  child->transform().SetLocalPosition({1, 0, 0});
  EXPECT_EQ(child->transform().position(), (engine::Vec3{11, 0, 0}));
  child->Destroy();  // detached at once; its fields stay readable this frame
  // The sum of 11 read above was kept from when the parent still counted; leaving the parent must
  // drop it, so that the local x of 1 remains.
  EXPECT_EQ(child->transform().position(), (engine::Vec3{1, 0, 0}));
}

}  // namespace

namespace {

// Runs a full hour, 108,000 frames. One frame is 33.33 ms, so a clock that cut each frame to 33 ms
// would end 36 seconds short; the fractions have to be carried over.
TEST(FakeClock, ThirtyFramesOfOneThirtiethReadAsOneSecond) {
  engine::FakeClock clock(1'000'000);
  for (int i = 0; i < 30 * 3600; ++i)
    clock.Advance(1 / 30.0f);
  EXPECT_EQ(clock.NowMs(), 1'000'000 + 3'600'000);
}

}  // namespace
