/*
 * Drives the guide overlay through a real game harness and checks what a player would see and what
 * gets stored. A step passes from started, to on screen, to closed, which posts its id, stores it
 * as played and keeps it from starting again. The tests read this through the view's own state,
 * the scene objects under it, the preferences, the recorded analytics and simulated clicks. Tests
 * that start a step by hand usually call Settle first, because the opening main screen starts step
 * 1 itself. The last cases check the screen-shape factor that moves the spotlight on tall screens.
 */
#include "services/guide/NewUserGuideView.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analytics/AnalyticsEvent.h"
#include "core/EventDispatcher.h"
#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Label.h"
#include "engine/Panel.h"
#include "engine/Prefs.h"
#include "engine/Sprite.h"
#include "engine/Ui.h"
#include "services/effects/CameraSize.h"
#include "support/Harness.h"

namespace mergefort {
namespace {

using testing::Harness;

// Lets the main screen finish opening (it shows step 1 of a fresh install), so that a test's own
// steps are not replaced by it.
void Settle(Harness& h) {
  h.Step(10);
}

// Reads Instance on each call, so a call after h.Restart() gets the view that is current then.
NewUserGuideView& Guide() {
  EXPECT_NE(NewUserGuideView::Instance, nullptr);
  return *NewUserGuideView::Instance;
}

int CountById(std::string_view id) {
  int n = 0;
  for (const AnalyticsCall& call : AnalyticsEvent::RecordedCalls())
    n += call.kind == AnalyticsCallKind::EventById && call.name == id;
  return n;
}

std::vector<int> closedIds;  // OnGuideData payloads of the running test
// Bound as a plain function, which can capture nothing, so it writes to the namespace-level list;
// the test empties that list before registering it.
void RecordClosed(const EventData& data) {
  closedIds.push_back(data.As<int>());
}

TEST(NewUserGuideView, EveryStepHasATextAndTheOverlayStartsHidden) {
  Harness h;
  NewUserGuideView& guide = Guide();
  ASSERT_EQ(guide.listGuide.size(), 8u);
  // Ids count from 1 while the list counts from 0: index 0 holds step 1 and index 7 holds step 8.
  for (size_t i = 0; i < guide.listGuide.size(); ++i) {
    EXPECT_EQ(guide.listGuide[i].id, static_cast<int>(i) + 1);
    EXPECT_FALSE(guide.listGuide[i].name.empty()) << "step " << i + 1;
  }
  // An id of 0 means that no step is on screen.
  EXPECT_EQ(guide.NowGuideID, 0);
  EXPECT_FALSE(guide.IsShowing());
}

TEST(NewUserGuideView, StartShowsTheStepAndCloseStoresItAndPostsItsId) {
  Harness h;
  Settle(h);
  NewUserGuideView& guide = Guide();
  closedIds.clear();
  EventDispatcher::Instance().AddListenerTrigger(EventNameList::OnGuideData,
                                                 EventHandler::Bind(&RecordClosed));
  // A reference, not a copy, so ids posted later in the test show up in it.
  const std::vector<int>& closed = closedIds;

  guide.StartGuide(2);
  EXPECT_EQ(guide.NowGuideID, 2);
  EXPECT_TRUE(guide.IsShowing());
  auto* label = h.engine().root().Find("Game/UI Root/NewUserGuideView/Group/Text/lblName");
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->GetComponent<engine::Label>()->text, guide.GetUserGuide(2)->name);

  guide.CloseGuide(5);  // not the one on screen
  EXPECT_EQ(guide.NowGuideID, 2);
  EXPECT_TRUE(closed.empty());

  guide.CloseGuide(2);
  EXPECT_EQ(guide.NowGuideID, 0);
  EXPECT_FALSE(guide.IsShowing());
  EXPECT_EQ(closed, std::vector<int>{2});
  EXPECT_EQ(h.engine().prefs().GetInt("UserGuide_ID_2"), 1);

  // Played: it never shows again and leaves the screen free.
  guide.StartGuide(2);
  EXPECT_EQ(guide.NowGuideID, 0);
  EXPECT_FALSE(guide.IsShowing());
  // With no step on screen this close posts nothing, so the list still holds the single 2.
  guide.CloseGuide(2);
  EXPECT_EQ(closed, std::vector<int>{2});
}

TEST(NewUserGuideView, PlayedStepsSurviveARestart) {
  Harness h;
  Guide().StartGuide(1);
  Guide().CloseGuide(1);
  h.Restart();
  EXPECT_TRUE(Guide().IsPlayed(1));
  // Step 2 was never started, so this shows that the restart restores the played mark per step.
  EXPECT_FALSE(Guide().IsPlayed(2));
}

TEST(NewUserGuideView, AnalyticsForTheFirstMergeAndTheLastStepOnce) {
  Harness h;
  Settle(h);
  NewUserGuideView& guide = Guide();
  guide.StartGuide(3);
  guide.CloseGuide(3);
  EXPECT_EQ(CountById("First_Merge"), 1);
  EXPECT_EQ(CountById("Guide_Finish"), 0);
  guide.StartGuide(8);
  guide.CloseGuide(8);
  // Neither repeat may report again: this close finds no step on screen, and the start after it is
  // refused because step 8 is already played.
  guide.CloseGuide(8);
  guide.StartGuide(8);
  guide.CloseGuide(8);
  EXPECT_EQ(CountById("Guide_Finish"), 1);
}

TEST(NewUserGuideView, TheButtonRunsItsCallbackOnceAndHidesWithTheStep) {
  Harness h;
  Settle(h);
  NewUserGuideView& guide = Guide();
  guide.StartGuide(8);
  int runs = 0;
  guide.ActivButton([&] {
    ++runs;
    // Closes the step from inside the button's own callback, so the view has to cope with being
    // hidden while its press is still being handled.
    guide.CloseGuide(8);
  });
  h.Step();
  auto* button = h.engine().root().Find("Game/UI Root/NewUserGuideView/Group/Text/btnNext");
  // The centre is copied before the first press, so both clicks hit the same point even though the
  // button is hidden by then.
  const engine::Vec2 at = button->GetComponent<engine::Button>()->ScreenRect().Center();
  h.Click(at.x, at.y);
  h.Click(at.x, at.y);  // a second press lands on whatever is under the hidden button
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(guide.NowGuideID, 0);
  EXPECT_FALSE(
      h.engine().root().Find("Game/UI Root/NewUserGuideView/Group/Text/btnNext")->activeSelf());
}

TEST(NewUserGuideView, TheSpotlightClosesInToJustBelowTheStepsSize) {
  Harness h;
  Settle(h);
  NewUserGuideView& guide = Guide();
  guide.StartGuide(1);
  const float target = guide.GetUserGuide(1)->maskScale.x;
  auto* mask = h.engine().root().Find("Game/UI Root/NewUserGuideView/Group/Mask");
  ASSERT_NE(mask, nullptr);
  EXPECT_FLOAT_EQ(mask->transform().localScale().x, NewUserGuideView::kMaskStartScale);
  h.Step(60);
  const engine::Vec3 scale = mask->transform().localScale();
  EXPECT_LT(scale.x, target);
  // The mask shrinks in steps and stops once it is below the target, so it ends less than one
  // shrink step under it; the extra 1e-4 absorbs float rounding.
  EXPECT_GT(scale.x, target - NewUserGuideView::kMaskShrinkStep - 1e-4f);
  EXPECT_FLOAT_EQ(scale.z, 0);
}

// Only the opening takes touches while a step is on screen: a button under it is clicked, one
// elsewhere is not, and once the step ends both work again.
TEST(NewUserGuideView, TheBlockerLetsTouchesThroughOnlyAtItsOpening) {
  Harness h;
  Settle(h);
  NewUserGuideView& guide = Guide();
  guide.StartGuide(1);
  h.Step();
  const engine::Rect opening = guide.OpeningRect();
  ASSERT_GT(opening.w, 0);
  const engine::Vec2 inside = opening.Center();
  // The button placed here is 40 high and reaches 20 from its centre, so 60 leaves it 40 clear of
  // the opening.
  const engine::Vec2 outside{inside.x, opening.y - 60};

  int insideClicks = 0, outsideClicks = 0;
  auto makeButton = [&](const char* name, engine::Vec2 at, int* clicks) {
    engine::GameObject* o =
        engine::GameObject::Create(name, h.engine().root().Find("Game/UI Root"));
    o->transform().SetPosition({at.x, at.y, 0});
    o->AddComponent<engine::Panel>()->depth = 500;  // above the main screen, under the overlay
    auto* b = o->AddComponent<engine::Button>();
    b->width = 40;
    b->height = 40;
    // Copies the pointer, since the lambda's parameters are gone by the time a click arrives; the
    // counters themselves live until the test ends.
    b->onClick.push_back([clicks] { ++*clicks; });
  };
  makeButton("under", inside, &insideClicks);
  makeButton("covered", outside, &outsideClicks);
  h.Step();

  h.Click(inside.x, inside.y);
  h.Click(outside.x, outside.y);
  EXPECT_EQ(insideClicks, 1);
  EXPECT_EQ(outsideClicks, 0);

  guide.CloseGuide(1);
  h.Step();
  h.Click(outside.x, outside.y);
  // The same click now counts, so the earlier zero came from the overlay and not from a misplaced
  // button.
  EXPECT_EQ(outsideClicks, 1);
}

struct FactorCase {
  int id;
  float screenW, screenH;
  float expectMaskX, expectMaskY;  // multiples of the step's maskPos
};

TEST(NewUserGuideView, PositionsStretchOnTallScreensByStep) {
  // The factor compares height to width with 9:16: 1170 / 540 = 2.1667, divided by 960 / 540 =
  // 1.7778, gives 1.21875.
  const FactorCase cases[] = {
      {1, 540, 960, 1, 1},                 // 9:16: as authored
      {2, 540, 1170, 1.21875f, 1.21875f},  // 9:19.5: both axes stretch (step 2 sits off x 0)
      {4, 540, 1170, 1, 1.21875f},         // bottom-bar steps stretch only vertically
      {6, 540, 1170, 1, 1.21875f},
      {5, 540, 1170, 1, 1},  // tech shop steps stay
      {7, 540, 1170, 1, 1},
      {8, 540, 1170, 1, 1},
  };
  for (const FactorCase& c : cases) {
    Harness h;
    Settle(h);
    // Set before the step starts, and no frame runs between the start and the checks, so
    // StartGuide itself must place the mask.
    CameraSize::Apply(c.screenW, c.screenH);
    NewUserGuideView& guide = Guide();
    guide.StartGuide(c.id);
    const UserGuide& step = *guide.GetUserGuide(c.id);
    auto* mask = h.engine().root().Find("Game/UI Root/NewUserGuideView/Group/Mask");
    EXPECT_NEAR(mask->transform().localPosition().x, step.maskPos.x * c.expectMaskX, 1e-3)
        << "step " << c.id;
    EXPECT_NEAR(mask->transform().localPosition().y, step.maskPos.y * c.expectMaskY, 1e-3)
        << "step " << c.id;
  }
}

TEST(CameraSize, ScreenShapes) {
  struct Case {
    // A 3:4 screen gets 1.02 and not the plain ratio, which would be 1.3333 / 1.7778 = 0.75. A
    // width of 0 gives 1.0, with no stretch.
    float w, h, expected;
  } cases[] = {{540, 960, 1.0f}, {9, 19.5f, 1.21875f}, {3, 4, 1.02f}, {0, 960, 1.0f}};
  for (const Case& c : cases)
    EXPECT_NEAR(CameraSize::ForScreen(c.w, c.h), c.expected, 1e-4) << c.w << "x" << c.h;
}

}  // namespace
}  // namespace mergefort
