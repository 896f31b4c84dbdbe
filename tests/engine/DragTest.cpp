/*
 * Plays simulated finger input against one board piece and checks which callbacks run, in what
 * order and where the piece stands at each. Pointer positions go from world to screen through
 * ScreenOf, back to a downward ray in the fixture's world query, and on to the colliders near that
 * ray; the callbacks on the piece then add lines to a shared journal that the tests compare as a
 * whole. The first test checks the ray and plane arithmetic by itself, and the last calls the drag
 * steps directly, without pointer input.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/Button.h"
#include "engine/Drag.h"
#include "engine/Engine.h"
#include "engine/Physics.h"
#include "engine/PressHandler.h"
#include "engine/Ui.h"
#include "support/TestEngine.h"
#include "support/UiInput.h"

namespace {

using mergefort::testing::TestEngine;

using engine::Collider;
using engine::Drag;
using engine::GameObject;
using engine::PressHandler;
using engine::Ray;
using engine::RaycastHit;
using engine::Vec2;
using engine::Vec3;

// Uses %g so whole numbers print without decimals: "dragMove" at {2, 1, 0} gives "dragMove 2 1 0",
// the form the expected journals are written in.
std::string At(const char* what, Vec3 p) {
  char text[96];
  std::snprintf(text, sizeof text, "%s %g %g %g", what, p.x, p.y, p.z);
  return text;
}

TEST(IntersectHorizontalPlane, MeetsThePlaneInFrontOfTheRayOnly) {
  // Makes {s, -s, 0} a unit direction that falls as fast as it runs sideways: from height 10 down
  // to the plane at 1 is 9 units, so the hit lies 9 units along x.
  const float s = std::sqrt(0.5f);
  struct Case {
    const char* name;
    Ray ray;
    std::optional<Vec3> hit;
  };
  const Case cases[] = {
      {"straight down", {{1, 10, 2}, {0, -1, 0}}, Vec3{1, 1, 2}},
      {"slanted", {{0, 10, 0}, {s, -s, 0}}, Vec3{9, 1, 0}},
      {"from below", {{3, -5, 4}, {0, 1, 0}}, Vec3{3, 1, 4}},
      {"parallel", {{0, 10, 0}, {1, 0, 0}}, std::nullopt},
      {"pointing away", {{0, 10, 0}, {0, 1, 0}}, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::optional<Vec3> hit = engine::IntersectHorizontalPlane(c.ray, 1);
    // Stops the test on a mismatch, because the comparisons below read c.hit whenever the result
    // has a value.
    ASSERT_EQ(hit.has_value(), c.hit.has_value());
    if (hit) {
      EXPECT_NEAR(hit->x, c.hit->x, 1e-4);
      // Compared exactly, unlike x and z: the height must be the plane's own, without rounding
      // from the ray arithmetic.
      EXPECT_EQ(hit->y, 1);
      EXPECT_NEAR(hit->z, c.hit->z, 1e-4);
    }
  }
}

// A board seen from straight above, standing in for the main camera and the physics ray cast:
// 10 screen pixels per world unit, the screen point (270, 480) over the world origin, world +X to
// the right and +Z up the screen. A collider is hit when the ray passes within half a unit of its
// object's centre; nearer (higher) objects come first.
class DragTest : public ::testing::Test {
 protected:
  // Screen y grows downwards, so z is subtracted: world (5, 5) becomes screen (320, 430).
  static Vec2 ScreenOf(float x, float z) { return {270 + 10 * x, 480 - 10 * z}; }

  void SetUp() override {
    engine::Ui::WorldQuery query;
    // The inverse of ScreenOf: screen (290, 480) gives a ray from (2, 100, 0) straight down. The
    // origin height of 100 must stay above every body, since hit distances are measured down from
    // it.
    query.screenRay = [](Vec2 s) -> std::optional<Ray> {
      return Ray{{(s.x - 270) / 10, 100, (480 - s.y) / 10}, {0, -1, 0}};
    };
    // Reads the collider list at the time of the cast, so bodies that a test adds after SetUp are
    // found too.
    query.raycastAll = [this](const Ray& ray) {
      std::vector<RaycastHit> hits;
      for (const engine::Ref<Collider>& ref : colliders) {
        Collider* c = ref.Get();
        if (c == nullptr)
          continue;
        const Vec3 p = c->transform().position();
        if (std::abs(p.x - ray.origin.x) <= 0.5f && std::abs(p.z - ray.origin.z) <= 0.5f)
          hits.push_back({c, {p.x, p.y, p.z}, ray.origin.y - p.y});
      }
      // Distance is 100 minus the object's height, so a body at height 5 (95) sorts before one at
      // 0 (100). Equal distances keep the order in which the bodies were created.
      std::stable_sort(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) {
        return a.distance < b.distance;
      });
      return hits;
    };
    engine.ui().SetWorldQuery(query);

    piece = Body("piece", {0, 0, 0});
    press = piece->AddComponent<PressHandler>();
    drag = piece->AddComponent<Drag>();
    // Like a board piece: lifted by a unit when pressed, so the drag runs one unit up.
    press->onPress = [this] {
      // Nothing in the fixture lowers the piece again, so a second press would lift it to 2 unless
      // the test resets it.
      piece->transform().Translate({0, 1, 0});
      journal.push_back("press");
    };
    press->onRelease = [this] { journal.push_back("release"); };
    press->onTap = [this] { journal.push_back("tap"); };
    // The position is read while the callback runs, so the journal shows whether the piece had
    // already moved when each callback was called.
    drag->onDragStart = [this] { journal.push_back(At("dragStart", Position())); };
    drag->onDragMove = [this] { journal.push_back(At("dragMove", Position())); };
    drag->onDragEnd = [this] { journal.push_back(At("dragEnd", Position())); };
  }

  // Also lists the collider for the fake ray cast; an object made without this helper cannot be
  // hit there.
  GameObject* Body(const char* name, Vec3 at) {
    GameObject* o = GameObject::Create(name);
    o->transform().SetLocalPosition(at);
    colliders.emplace_back(o->AddComponent<engine::BoxCollider>());
    return o;
  }
  Vec3 Position() const { return piece->transform().position(); }

  // Must exist before SetUp runs, as GameObject::Create is given no engine. Being the first
  // member, it is also destroyed last.
  TestEngine engine;
  std::vector<engine::Ref<Collider>> colliders;
  GameObject* piece = nullptr;
  PressHandler* press = nullptr;
  Drag* drag = nullptr;
  std::vector<std::string> journal;
};

TEST_F(DragTest, APressThatMovesDragsThePieceUnderTheFingerAtItsLiftedHeight) {
  mergefort::testing::Down(engine, ScreenOf(0, 0));
  mergefort::testing::Move(engine, ScreenOf(0.5f, 0));  // 5 pixels: not a drag yet
  EXPECT_FALSE(drag->isDragging());
  // 20 pixels from the press, which is far enough. This one move reports both the start, with the
  // piece still at x 0, and the first move to x 2.
  mergefort::testing::Move(engine, ScreenOf(2, 0));
  mergefort::testing::Move(engine, ScreenOf(5, 5));
  mergefort::testing::Up(engine, ScreenOf(5, 5));
  EXPECT_EQ(journal, (std::vector<std::string>{"press", "dragStart 0 1 0", "dragMove 2 1 0",
                                               "dragMove 5 1 5", "release", "dragEnd 5 1 5"}));
  EXPECT_EQ(drag->pointerPosition, ScreenOf(5, 5));  // the drop point, for the game's UI ray cast
  EXPECT_FALSE(drag->isDragging());
}

TEST_F(DragTest, APressThatStaysPutIsATap) {
  mergefort::testing::Down(engine, ScreenOf(0, 0));
  // 3 pixels along each axis, about 4.2 in all, which still counts as staying put.
  mergefort::testing::Move(engine, ScreenOf(0.3f, 0.3f));
  mergefort::testing::Up(engine, ScreenOf(0.3f, 0.3f));
  EXPECT_EQ(journal, (std::vector<std::string>{"press", "release", "tap"}));
  EXPECT_EQ(Position(), (Vec3{0, 1, 0}));  // putting it back down is the handler's business
}

TEST_F(DragTest, AWidgetOverThePieceTakesThePressEvenWhenDisabled) {
  for (bool enabled : {true, false}) {
    SCOPED_TRACE(enabled ? "enabled button" : "disabled button");
    journal.clear();
    auto* cover =
        mergefort::testing::AddWidget<engine::Button>("cover", nullptr, ScreenOf(0, 0), 100, 100);
    cover->isEnabled = enabled;
    int clicks = 0;
    cover->onClick.push_back([&] { ++clicks; });
    mergefort::testing::Down(engine, ScreenOf(0, 0));
    mergefort::testing::Move(engine, ScreenOf(3, 0));
    // The finger strays 30 pixels and returns to the press point before lifting, which the enabled
    // button still counts as one click.
    mergefort::testing::Up(engine, ScreenOf(0, 0));
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(clicks, enabled ? 1 : 0);
    // Clears the way for the next pass, and removes the handler's reference to clicks before that
    // variable goes out of scope.
    cover->gameObject()->Destroy();
  }
}

TEST_F(DragTest, TheNearestHitWithoutHandlersIsLookedThrough) {
  // At distance 95 against the piece's 100 the lid heads the hit list, so the press has to pass
  // over it to reach the piece.
  Body("lid", {0, 5, 0});  // a collider above the piece that takes no touches
  mergefort::testing::Tap(engine, ScreenOf(0, 0));
  EXPECT_EQ(journal, (std::vector<std::string>{"press", "release", "tap"}));
}

TEST_F(DragTest, ADragThatMayNotStartLeavesOnlyPressAndRelease) {
  struct Case {
    const char* name;
    std::function<void(Drag&)> refuse;
  };
  const Case cases[] = {
      {"switched off globally", [](Drag&) { Drag::SetGloballyEnabled(false); }},
      {"component disabled", [](Drag& d) { d.SetEnabled(false); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    journal.clear();
    // Undoes the lift of the previous case; otherwise the second press would leave the piece at
    // height 2 and the position check would fail.
    piece->transform().SetLocalPosition({});
    c.refuse(*drag);
    mergefort::testing::Down(engine, ScreenOf(0, 0));
    mergefort::testing::Move(engine, ScreenOf(3, 0));
    mergefort::testing::Up(engine, ScreenOf(3, 0));
    EXPECT_EQ(journal, (std::vector<std::string>{"press", "release"}));  // moved: no tap
    EXPECT_EQ(Position(), (Vec3{0, 1, 0}));
    // Each case turns off just one switch. Both are restored so that the second case is refused by
    // the component's own switch and not by the global one.
    Drag::SetGloballyEnabled(true);
    drag->SetEnabled(true);
  }
}

TEST_F(DragTest, SwitchingDragsOffStopsNewDragsButLetsARunningOneDrop) {
  mergefort::testing::Down(engine, ScreenOf(0, 0));
  mergefort::testing::Move(engine, ScreenOf(2, 0));
  Drag::SetGloballyEnabled(false);  // a dialog opens mid-drag
  mergefort::testing::Move(engine, ScreenOf(4, 0));
  mergefort::testing::Up(engine, ScreenOf(4, 0));
  EXPECT_EQ(journal, (std::vector<std::string>{"press", "dragStart 0 1 0", "dragMove 2 1 0",
                                               "dragMove 4 1 0", "release", "dragEnd 4 1 0"}));
  EXPECT_FALSE(Drag::IsGloballyEnabled());
  // The switch is static and still off here; constructing another engine has to turn it back on,
  // or it would carry over into later sessions.
  TestEngine next;  // a new session starts with drags on
  EXPECT_TRUE(Drag::IsGloballyEnabled());
}

TEST_F(DragTest, AReleaseLostWhileTouchInputWasOffEndsTheDragAtTheNextPress) {
  mergefort::testing::Down(engine, ScreenOf(0, 0));
  mergefort::testing::Move(engine, ScreenOf(2, 0));
  engine.input().SetEnabled(false);
  mergefort::testing::Up(engine, ScreenOf(3, 0));  // never reaches the UI
  engine.input().SetEnabled(true);
  EXPECT_TRUE(drag->isDragging());
  // The new press first closes the old one: release and dragEnd come at x 2, the last position the
  // UI saw, not at the lost 3. With no collider under the point, no new press is noted.
  mergefort::testing::Down(engine, ScreenOf(-10, -10));  // on nothing
  EXPECT_EQ(journal, (std::vector<std::string>{"press", "dragStart 0 1 0", "dragMove 2 1 0",
                                               "release", "dragEnd 2 1 0"}));
  EXPECT_FALSE(drag->isDragging());
}

TEST_F(DragTest, APieceDestroyedByItsDragStartGetsNoFurtherCalls) {
  // Replaces the fixture's callback. The piece goes away in the middle of handling a move, so the
  // dragMove that would follow in the same move must be dropped, as must the later release and
  // dragEnd.
  drag->onDragStart = [this] {
    journal.push_back("dragStart");
    piece->Destroy();
  };
  mergefort::testing::Down(engine, ScreenOf(0, 0));
  mergefort::testing::Move(engine, ScreenOf(2, 0));
  mergefort::testing::Move(engine, ScreenOf(3, 0));
  mergefort::testing::Up(engine, ScreenOf(3, 0));
  EXPECT_EQ(journal, (std::vector<std::string>{"press", "dragStart"}));
}

TEST_F(DragTest, TheStepsCanBeDrivenWithRaysOfTheirOwn) {
  // No press comes first, so there is no lift, and the drag takes its height of 3 from where the
  // piece stands.
  piece->transform().SetLocalPosition({1, 3, 1});
  ASSERT_TRUE(drag->BeginDrag({10, 10}));
  EXPECT_FALSE(drag->BeginDrag({10, 10}));  // already dragging
  EXPECT_EQ(drag->dragHeight(), 3);
  // The ray places the piece, where it meets the plane at height 3; the screen point only ends up
  // in pointerPosition.
  drag->DragTo({20, 20}, Ray{{-4, 50, 7}, {0, -1, 0}});
  EXPECT_EQ(Position(), (Vec3{-4, 3, 7}));
  drag->DragTo({30, 30}, std::nullopt);  // no camera: it stays, the move is still reported
  EXPECT_EQ(Position(), (Vec3{-4, 3, 7}));
  EXPECT_EQ(drag->pointerPosition, (Vec2{30, 30}));
  // The last ray is applied before the end is reported: dragEnd already shows 2 3 2, with no
  // dragMove in between.
  drag->EndDrag({40, 40}, Ray{{2, 50, 2}, {0, -1, 0}});
  EXPECT_EQ(journal, (std::vector<std::string>{"dragStart 1 3 1", "dragMove -4 3 7",
                                               "dragMove -4 3 7", "dragEnd 2 3 2"}));

  // The component itself is still enabled; an inactive object is enough to refuse the drag.
  piece->SetActive(false);
  EXPECT_FALSE(drag->BeginDrag({10, 10}));
}

}  // namespace
