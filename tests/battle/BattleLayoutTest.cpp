// The road as the player sees it on the main screen: a block or a boss is in sight from the moment
// it appears, below the head-up display, and walks down its lane to the end line without passing
// under a button.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "battle/BattleFixture.h"
#include "engine/Button.h"
#include "engine/Camera.h"
#include "engine/Collider.h"
#include "engine/Engine.h"
#include "engine/Resources.h"

namespace mergefort::testing {
namespace {

bool Overlap(const engine::Rect& a, const engine::Rect& b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

std::string Text(const engine::Rect& r) {
  return "[x " + std::to_string(r.x) + ".." + std::to_string(r.x + r.w) + ", y " +
         std::to_string(r.y) + ".." + std::to_string(r.y + r.h) + "]";
}

// The screen rectangle of a footprint of `size` (x by z) centred on `at`.
engine::Rect OnScreen(engine::Vec3 at, engine::Vec3 size) {
  const engine::Camera* camera = engine::Camera::main();
  const engine::Vec2 a = camera->WorldToScreenPoint(at - engine::Vec3{size.x, 0, size.z} * 0.5f);
  const engine::Vec2 b = camera->WorldToScreenPoint(at + engine::Vec3{size.x, 0, size.z} * 0.5f);
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(a.x - b.x), std::abs(a.y - b.y)};
}

// The collider footprint of the first enemy of a template.
engine::Vec3 FootprintOf(const char* path) {
  engine::GameObject* made = engine::Engine::Get().resources().Instantiate(path);
  if (made == nullptr) {
    ADD_FAILURE() << "no template " << path;
    return {};
  }
  const engine::Vec3 size = made->GetComponentInChildren<engine::BoxCollider>()->size();
  made->Destroy();
  return size;
}

class BattleLayout : public ::testing::Test {
 protected:
  BattleGame game;
  engine::GameObject* mainView = game.h.engine().root().Find("Game/UI Root/MainView");

  // The lowest edge of the head-up display: the counters, the level bars and the boss button.
  float DisplayBottom() {
    float bottom = 0;
    for (const char* group : {"GroupPlayerInfo", "Function/btnBoss"}) {
      for (const engine::Widget* w :
           mainView->Find(group)->GetComponentsInChildren<engine::Widget>(true))
        bottom = std::max(bottom, w->ScreenRect().y + w->ScreenRect().h);
    }
    return bottom;
  }
  // Every button beside the road, shown or still hidden until its function opens.
  std::vector<const engine::Button*> Buttons() {
    std::vector<const engine::Button*> buttons;
    for (const engine::Button* b :
         mainView->Find("Function")->GetComponentsInChildren<engine::Button>(true))
      buttons.push_back(b);
    return buttons;
  }
  // Where the front edge of a footprint meets the end line.
  float EndLineZ() {
    const engine::GameObject* end = game.h.engine().root().Find("Game/Battle/EndLine");
    const auto* trigger = end->GetComponent<engine::BoxCollider>();
    return end->transform().position().z + trigger->size().z / 2;
  }

  // The footprint at `start` is below the display, and its walk down to the end line passes
  // under no button.
  void ExpectInSightAndClearOfButtons(const std::string& what, engine::Vec3 start,
                                      engine::Vec3 size) {
    SCOPED_TRACE(what);
    const engine::Rect first = OnScreen(start, size);
    EXPECT_GE(first.y, DisplayBottom()) << "appears under the display at " << Text(first);
    engine::Vec3 last = start;
    last.z = EndLineZ() + size.z / 2;
    const engine::Rect end = OnScreen(last, size);
    const engine::Rect lane{first.x, first.y, first.w, end.y + end.h - first.y};
    for (const engine::Button* button : Buttons()) {
      EXPECT_FALSE(Overlap(lane, button->ScreenRect()))
          << "its lane " << Text(lane) << " runs under " << button->gameObject()->name() << " "
          << Text(button->ScreenRect());
    }
  }
};

TEST_F(BattleLayout, EveryLaneIsInSightFromItsFirstBlockAndClearOfTheButtons) {
  ASSERT_NE(mainView, nullptr);
  const engine::Vec3 block = FootprintOf("Prefab/Enemy/brick_map1_normal");
  ASSERT_EQ(game.Stage().points.size(), 5u);
  for (const auto& point : game.Stage().points)
    ExpectInSightAndClearOfButtons(point->name(), point->transform().position(), block);
}

TEST_F(BattleLayout, ABossIsInSightFromItsFirstMomentAndClearOfTheButtons) {
  ASSERT_NE(mainView, nullptr);
  for (const char* boss : {"Prefab/Boss/20", "Prefab/Boss/200"}) {
    ExpectInSightAndClearOfButtons(boss, game.Stage().bossParent->transform().position(),
                                   FootprintOf(boss));
  }
}

}  // namespace
}  // namespace mergefort::testing
