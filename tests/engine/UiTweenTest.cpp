/*
 * Checks the UI tweeners on a small test engine whose time moves only when a test steps it, 30
 * steps to the second. A test puts a tween on an object, starts it directly, through its group or
 * by showing the object, steps past a chosen moment and then reads the value back from the
 * transform, widget or panel it drives. Where only the shape of the motion matters, Sample applies
 * a factor without any stepping. The last test loads tweeners from JSON instead and checks which
 * values are kept when a key is wrong.
 */
#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/Panel.h"
#include "engine/Resources.h"
#include "engine/Sprite.h"
#include "engine/UiTween.h"
#include "support/LogGuard.h"
#include "support/TestEngine.h"
#include "support/UiInput.h"

namespace {

using mergefort::testing::ExpectErrors;

using mergefort::testing::TestEngine;

using engine::Ease;
using engine::GameObject;
using engine::TweenPosition;
using engine::UiTweener;
using engine::Vec3;

// GoogleTest builds a new fixture object for each test, so a changed time scale or a left-over
// object stays with the engine of the test that made it.
class UiTweenTest : public ::testing::Test {
 protected:
  // A position tween of x from 0 to 100 on a new object.
  TweenPosition* MoveX(const std::string& name, float duration, GameObject* parent = nullptr) {
    // Only the ends and the duration are set here. Ease, style, delay, trigger and group keep
    // their defaults, and tests that need others set them before starting the tween.
    GameObject* o = GameObject::Create(name, parent);
    auto* t = o->AddComponent<TweenPosition>();
    t->from = {0, 0, 0};
    t->to = {100, 0, 0};
    t->duration = duration;
    return t;
  }
  // Reads the transform and not the tween, so a tween that advances its factor but fails to apply
  // the value is caught.
  static float X(const UiTweener* t) { return t->gameObject()->transform().localPosition().x; }

  TestEngine engine;
};

TEST_F(UiTweenTest, EachTweenReachesItsEndForwardAndComesBackInReverse) {
  // Gives the four tween types one shape: make adds the tween and sets its ends, read flattens the
  // driven value to floats, and from and to are what read should return at each end.
  struct Case {
    const char* name;
    std::function<UiTweener*(GameObject&)> make;
    std::function<std::vector<float>(GameObject&)> read;
    std::vector<float> from, to;
  };
  // The rotation is compared component by component, so the sign counts too: the negated
  // quaternion is the same turn but would fail.
  const engine::Quat turned = engine::Quat::Euler({0, 0, 90});
  const Case cases[] = {
      {"position",
       [](GameObject& o) {
         auto* t = o.AddComponent<TweenPosition>();
         t->from = {10, 20, 0};
         t->to = {110, -30, 0};
         return t;
       },
       [](GameObject& o) {
         const Vec3 p = o.transform().localPosition();
         return std::vector<float>{p.x, p.y, p.z};
       },
       {10, 20, 0},
       {110, -30, 0}},
      {"scale",
       [](GameObject& o) {
         auto* t = o.AddComponent<engine::TweenScale>();
         t->from = {0, 0, 0};
         t->to = {1.15f, 1.15f, 1};
         return t;
       },
       [](GameObject& o) {
         const Vec3 s = o.transform().localScale();
         return std::vector<float>{s.x, s.y, s.z};
       },
       {0, 0, 0},
       {1.15f, 1.15f, 1}},
      {"alpha",
       [](GameObject& o) {
         // The sprite is what the alpha tween fades here, and read fetches it again from the
         // object.
         o.AddComponent<engine::Sprite>();
         auto* t = o.AddComponent<engine::TweenAlpha>();
         t->from = 0;
         t->to = 0.7f;
         return t;
       },
       [](GameObject& o) { return std::vector<float>{o.GetComponent<engine::Sprite>()->alpha()}; },
       {0},
       {0.7f}},
      {"rotation",
       [](GameObject& o) {
         // Only the end is set. The expected start, the identity quaternion, relies on the default
         // start being no turn at all.
         auto* t = o.AddComponent<engine::TweenRotation>();
         t->to = {0, 0, 90};
         return t;
       },
       [](GameObject& o) {
         const engine::Quat q = o.transform().localRotation();
         return std::vector<float>{q.x, q.y, q.z, q.w};
       },
       {0, 0, 0, 1},
       {turned.x, turned.y, turned.z, turned.w}},
  };
  // ASSERT_EQ leaves only this lambda, not the test. It has to come first because the loop indexes
  // want by the size of got.
  auto expectNear = [](const std::vector<float>& got, const std::vector<float>& want) {
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < got.size(); ++i)
      EXPECT_NEAR(got[i], want[i], 1e-5) << "component " << i;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject* o = GameObject::Create(c.name);
    UiTweener* t = c.make(*o);
    // Replaces the default duration for every case: 0.5 s is 15 steps, so the 20 steps below leave
    // five to spare in each direction.
    t->duration = 0.5f;
    t->PlayForward();
    EXPECT_TRUE(t->isPlaying());
    engine.Steps(20);
    EXPECT_FALSE(t->isPlaying());
    expectNear(c.read(*o), c.to);
    // Runs back from the end just reached, without a reset in between.
    t->PlayReverse();
    engine.Steps(20);
    expectNear(c.read(*o), c.from);
  }
}

TEST_F(UiTweenTest, TheEaseOrCurveShapesTheWayBetween) {
  struct Case {
    const char* name;
    // A case's x is 100 times the shaped factor. At 0.5, InQuad gives 0.5 * 0.5 = 0.25 and so 25,
    // and OutQuad gives 1 - 0.25 = 0.75 and so 75.
    Ease ease;
    engine::AnimationCurve curve;
    float factor;
    float x;
  };
  // Rises from 0 to 1 in the first half, so a factor of 0.25 gives 0.5 and x 50. InQuad alone
  // would give 0.0625 and x 6.25, which tells the two apart.
  const engine::AnimationCurve stepUp({{0, 0}, {0.5f, 1}, {1, 1}});
  const Case cases[] = {
      {"linear", Ease::Linear, {}, 0.5f, 50},
      {"in quad", Ease::InQuad, {}, 0.5f, 25},
      {"out quad", Ease::OutQuad, {}, 0.5f, 75},
      {"a curve wins over the ease", Ease::InQuad, stepUp, 0.25f, 50},
      {"the end is the end", Ease::InBack, {}, 1, 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TweenPosition* t = MoveX(c.name, 1);
    t->ease = c.ease;
    t->curve = c.curve;
    // Sets the position at once from the factor alone, so neither the duration nor a running play
    // has a part in the result.
    t->Sample(c.factor);
    EXPECT_NEAR(X(t), c.x, 1e-4);
  }
}

TEST_F(UiTweenTest, ADelayHoldsTheStartValueAndThenCountsFromItsEnd) {
  // The full run takes 1.5 s: 0.5 s of delay and then 1 s of movement. At 1 s the factor is
  // therefore (1 - 0.5) / 1 = 0.5.
  TweenPosition* t = MoveX("delayed", 1);
  t->delay = 0.5f;
  t->PlayFromStart(true);
  engine.Steps(15);  // 0.5 s
  EXPECT_NEAR(X(t), 0, 1e-2);
  engine.Steps(15);  // 1 s: half way
  EXPECT_NEAR(t->tweenFactor(), 0.5f, 1e-4);
  EXPECT_NEAR(X(t), 50, 1e-2);
  // Step 50 is past the end at step 45. The comparison that follows is exact because a finished
  // tween has to land on its end value.
  engine.Steps(20);
  EXPECT_EQ(X(t), 100);
}

TEST_F(UiTweenTest, LoopAndPingPongKeepPlayingAndNeverFinish) {
  int finished = 0;
  TweenPosition* loop = MoveX("loop", 1);
  loop->style = UiTweener::Style::Loop;
  TweenPosition* ping = MoveX("ping", 1);
  ping->style = UiTweener::Style::PingPong;
  for (TweenPosition* t : {loop, ping}) {
    t->onFinished.push_back([&] { ++finished; });
    t->PlayForward();
  }
  // The loop has wrapped to 1.5 - 1 = 0.5 and the ping-pong has turned back to 2 - 1.5 = 0.5. Both
  // stand at x 50, so only isForward tells them apart.
  engine.Steps(45);  // 1.5 s
  EXPECT_NEAR(X(loop), 50, 1e-2);
  EXPECT_TRUE(loop->isForward());
  EXPECT_NEAR(X(ping), 50, 1e-2);
  EXPECT_FALSE(ping->isForward());  // on its way back
  // After 59 steps, about 1.97 s, the ping-pong is near x 3 and the loop near 97, each just short
  // of its next turn or wrap.
  engine.Steps(14);                 // just before 2 s
  EXPECT_LT(X(ping), 5);
  EXPECT_GT(X(loop), 95);
  engine.Steps(200);
  EXPECT_TRUE(loop->isPlaying());
  EXPECT_TRUE(ping->isPlaying());
  EXPECT_EQ(finished, 0);
}

TEST_F(UiTweenTest, OnFinishedRunsOnceForEachFinishedPlayAndMayReplay) {
  TweenPosition* t = MoveX("t", 0.2f);
  std::vector<std::string> journal;
  // The direction is noted before PlayReverse changes it. The condition ends the bouncing: the
  // reverse play finishes with isForward false and starts nothing new.
  t->onFinished.push_back([&] {
    journal.push_back(t->isForward() ? "at end" : "at start");
    if (t->isForward())
      t->PlayReverse();  // bounce back once
  });
  t->PlayForward();
  // Each way takes 0.2 s, or 6 steps, so 30 steps would show any third call in the journal.
  engine.Steps(30);
  EXPECT_EQ(journal, (std::vector<std::string>{"at end", "at start"}));
  EXPECT_EQ(X(t), 0);
  EXPECT_FALSE(t->isPlaying());
}

TEST_F(UiTweenTest, UnscaledTweensIgnoreTheTimeScale) {
  TweenPosition* unscaled = MoveX("unscaled", 0.2f);
  TweenPosition* scaled = MoveX("scaled", 0.2f);
  // The other tween leaves this flag alone, which also checks that ignoring the time scale is the
  // default.
  scaled->ignoreTimeScale = false;
  // At scale 0 the scaled tween gets no time: it stays at its start but still counts as playing.
  engine.time().timeScale = 0;
  unscaled->PlayForward();
  scaled->PlayForward();
  engine.Steps(10);
  EXPECT_EQ(X(unscaled), 100);
  EXPECT_EQ(X(scaled), 0);
  EXPECT_TRUE(scaled->isPlaying());
}

TEST_F(UiTweenTest, ResetToBeginningStopsAtTheStart) {
  TweenPosition* t = MoveX("t", 1);
  t->PlayForward();
  engine.Steps(10);
  t->ResetToBeginning();
  EXPECT_FALSE(t->isPlaying());
  EXPECT_EQ(X(t), 0);
  // Moving the object before each capture gives the ends new values, 42 for the end and 7 for the
  // start. The object stands at 7 when Sample(1) runs, so reading 42 proves that the end was
  // captured and replaced the 100.
  t->gameObject()->transform().SetLocalPosition({42, 0, 0});
  t->SetEndToCurrentValue();
  t->gameObject()->transform().SetLocalPosition({7, 0, 0});
  t->SetStartToCurrentValue();
  t->Sample(1);
  EXPECT_EQ(X(t), 42);
}

// A view with tweens in two groups: Content (group 1, 0.2 s), picBg (group 1, 0.3 s after 0.2 s),
// a looping glow (group 1), a hidden badge (group 1) and a banner (group 2).
class TweenGroupTest : public UiTweenTest {
 protected:
  // Runs before each group test. All tweeners sit on children of the view, since the group
  // functions are given the view and search below it.
  void SetUp() override {
    view = GameObject::Create("View");
    content = MoveX("Content", 0.2f, view);
    background = MoveX("picBg", 0.3f, view);
    // Makes picBg the last to finish, at 0.2 + 0.3 = 0.5 s, so it decides when the group's
    // callback may run.
    background->delay = 0.2f;
    glow = MoveX("glow", 1, view);
    glow->style = UiTweener::Style::Loop;
    badge = MoveX("badge", 0.1f, view);
    badge->gameObject()->SetActive(false);
    banner = MoveX("banner", 0.1f, view);
    banner->tweenGroup = 2;
    for (UiTweener* t : {content, background, glow, badge})
      t->tweenGroup = 1;
  }
  // Filled by SetUp and never deleted by the fixture.
  GameObject* view = nullptr;
  TweenPosition *content = nullptr, *background = nullptr, *glow = nullptr, *badge = nullptr,
                *banner = nullptr;
};

TEST_F(TweenGroupTest, PlayingAGroupPlaysOnlyItsTweenersAndReportsWhenAllHaveFinished) {
  // Four tweeners carry group 1. The hidden badge is counted, and the banner is left out by its
  // group number.
  EXPECT_EQ(engine::FindTweenGroup(*view, 1).size(), 4u);
  int opened = 0;
  engine::PlayTweenGroup(*view, 1, true, [&] { ++opened; });
  EXPECT_TRUE(badge->isPlaying());  // hidden ones start too, for when they are shown
  EXPECT_FALSE(banner->isPlaying());
  // At a third of a second picBg has moved for about 0.13 s of its 0.3 s, so the callback must
  // still be waiting.
  engine.Steps(10);  // 0.33 s: Content done, picBg half way
  EXPECT_EQ(X(content), 100);
  EXPECT_EQ(opened, 0);
  engine.Steps(10);  // 0.67 s
  EXPECT_EQ(X(background), 100);
  EXPECT_EQ(opened, 1);  // the loop and the hidden badge don't hold it up
  EXPECT_EQ(X(banner), 0);

  int closed = 0;
  // The opening callback belongs to the first play only, so the counter for opening has to stay at
  // 1 while the group runs back.
  engine::PlayTweenGroup(*view, 1, false, [&] { ++closed; });
  engine.Steps(30);
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(opened, 1);
  EXPECT_EQ(X(content), 0);
  EXPECT_EQ(X(background), 0);
}

TEST_F(TweenGroupTest, AnInterruptedCloseNeverReportsItsEnd) {
  std::vector<std::string> journal;
  engine::PlayTweenGroup(*view, 1, false, [&] { journal.push_back("closed"); });
  // Three steps are 0.1 s, half of Content's 0.2 s, so the close is still under way when the group
  // is turned round.
  engine.Steps(3);
  engine::PlayTweenGroup(*view, 1, true, [&] { journal.push_back("opened"); });
  // One second is enough for the opening to end, and for a surviving close callback to show up as
  // a second entry.
  engine.Steps(30);
  EXPECT_EQ(journal, (std::vector<std::string>{"opened"}));
}

TEST_F(TweenGroupTest, AGroupWithNothingToWaitForReportsAtOnceAndResetStopsIt) {
  int done = 0;
  // No tweener has group 7, so the callback runs inside the call, before any step.
  engine::PlayTweenGroup(*view, 7, true, [&] { ++done; });
  EXPECT_EQ(done, 1);
  engine::PlayTweenGroup(*view, 2, true);
  // Two steps are about 0.07 s of the banner's 0.1 s, so the reset meets a running tween.
  engine.Steps(2);
  engine::ResetTweenGroup(*view, 2);
  EXPECT_FALSE(banner->isPlaying());
  EXPECT_EQ(X(banner), 0);
  // The optional third argument filters by trigger. Group 1 was left at the default one, so
  // nothing matches.
  EXPECT_TRUE(engine::FindTweenGroup(*view, 1, UiTweener::Trigger::OnEnable).empty());
}

TEST_F(UiTweenTest, AnOnEnableTweenPlaysFromItsStartEachTimeItsObjectIsShown) {
  GameObject* shown = GameObject::Create("shown");
  // Hidden before the tween is added, so that its values and trigger are all in place when the
  // object is first shown.
  shown->SetActive(false);
  auto* onEnable = shown->AddComponent<TweenPosition>();
  onEnable->to = {100, 0, 0};
  onEnable->duration = 0.1f;
  onEnable->trigger = UiTweener::Trigger::OnEnable;
  // A child of the shown object, so it is shown with it, yet it must wait for an explicit play.
  TweenPosition* manual = MoveX("manual", 0.1f, shown);
  shown->SetActive(true);
  EXPECT_TRUE(onEnable->isPlaying());
  EXPECT_FALSE(manual->isPlaying());
  engine.Steps(5);
  EXPECT_EQ(X(onEnable), 100);
  shown->SetActive(false);
  // Showing the object again puts it back to x 0 at once, before any step, so the old end value is
  // not seen for a frame.
  shown->SetActive(true);
  EXPECT_EQ(X(onEnable), 0);
  engine.Steps(5);
  EXPECT_EQ(X(onEnable), 100);
}

TEST_F(UiTweenTest, TweenAlphaFadesThePanelWhenThereIsOneElseEveryWidgetOfTheObject) {
  // With a panel on the object the fade goes to the panel's alpha, and the sprite beside it keeps
  // its own alpha of 1.
  GameObject* view = GameObject::Create("view");
  auto* panel = view->AddComponent<engine::Panel>();
  auto* backdrop = view->AddComponent<engine::Sprite>();
  auto* fadeView = view->AddComponent<engine::TweenAlpha>();
  fadeView->from = 1;
  fadeView->to = 0.25f;
  fadeView->Sample(1);
  EXPECT_EQ(panel->alpha, 0.25f);
  EXPECT_EQ(backdrop->alpha(), 1);

  GameObject* button = GameObject::Create("btn");
  auto* look = button->AddComponent<engine::Sprite>();
  auto* touch = button->AddComponent<engine::Button>();
  // There is no panel here, so the sprite and the button both have to receive the same alpha.
  auto* fade = button->AddComponent<engine::TweenAlpha>();
  fade->from = 0;
  fade->to = 1;
  fade->ease = Ease::OutBack;  // overshoots past 1 near the end
  // The eased value is above 1 here, but both widgets read exactly 1, so it is clamped on the way.
  fade->Sample(0.8f);
  EXPECT_EQ(look->alpha(), 1);
  EXPECT_EQ(touch->alpha(), 1);
  fade->Sample(0.3f);
  EXPECT_GT(look->alpha(), 0.3f);
  EXPECT_EQ(look->alpha(), touch->alpha());
}

TEST_F(UiTweenTest, TweenersReadTheirKeysAndReportWrongOnes) {
  ExpectErrors expected(engine, "Prefab/Test: TweenScale.");
  engine::TemplateContext context("Prefab/Test", engine.log());
  auto* scale = GameObject::Create("s")->AddComponent<engine::TweenScale>();
  // A curve key may be two numbers or four. The extra two carry the tangents, as the second key
  // shows.
  scale->LoadFields(nlohmann::json::parse(R"({
      "from": [0, 0, 0], "to": [1.15, 1.15, 1], "duration": 0.12, "delay": 0.05,
      "ease": "inOutSine", "style": "pingPong", "tweenGroup": 1, "trigger": "onEnable",
      "ignoreTimeScale": false, "curve": [[0, 0], [1, 1, 2, 2]]})"),
                    context);
  EXPECT_EQ(context.errors, 0);
  EXPECT_EQ(scale->to, (Vec3{1.15f, 1.15f, 1}));
  EXPECT_EQ(scale->duration, 0.12f);
  EXPECT_EQ(scale->delay, 0.05f);
  EXPECT_EQ(scale->ease, Ease::InOutSine);
  EXPECT_EQ(scale->style, UiTweener::Style::PingPong);
  EXPECT_EQ(scale->tweenGroup, 1);
  EXPECT_EQ(scale->trigger, UiTweener::Trigger::OnEnable);
  EXPECT_FALSE(scale->ignoreTimeScale);
  ASSERT_EQ(scale->curve.keys().size(), 2u);
  EXPECT_EQ(scale->curve.keys()[1].inTangent, 2);

  // Each entry has one fault: a negative duration, an unknown name, a wrong type, a vector or key
  // that is too short, or a curve with no keys.
  const char* bad[] = {
      R"({"duration": -1})", R"({"style": "bounce"})", R"({"tweenGroup": "one"})",
      R"({"from": [1, 2]})", R"({"curve": [[0]]})",    R"({"ease": "elastic"})",
      R"({"trigger": 1})",   R"({"curve": []})",
  };
  for (const char* json : bad) {
    SCOPED_TRACE(json);
    // A new context per entry starts the error count at zero, so exactly one error is expected
    // from each.
    engine::TemplateContext badContext("Prefab/Test", engine.log());
    auto* t = GameObject::Create("bad")->AddComponent<engine::TweenScale>();
    t->LoadFields(nlohmann::json::parse(json), badContext);
    EXPECT_EQ(badContext.errors, 1);
    EXPECT_EQ(t->duration, 1);
    EXPECT_EQ(t->style, UiTweener::Style::Once);
    // A rejected vector is dropped whole: taking the two numbers of [1, 2] would have left a y of
    // 2.
    EXPECT_EQ(t->from, (Vec3{1, 1, 1}));
    EXPECT_TRUE(t->curve.empty());
  }
  // A name from a fixed list that is wrong is told with the list of right ones.
  EXPECT_EQ(mergefort::testing::CountLines(
                engine.log(), engine::LogLevel::Error,
                {"Prefab/Test: TweenScale.style: unknown value \"bounce\" (expected one of once, "
                 "loop, pingPong)"}),
            1);
  // A value that is not a string gets the shorter message, which lists the choices but does not
  // quote the value.
  EXPECT_EQ(mergefort::testing::CountLines(
                engine.log(), engine::LogLevel::Error,
                {"Prefab/Test: TweenScale.trigger: expected one of manual, onEnable"}),
            1);
  engine::TemplateContext alphaContext("Prefab/Test", engine.log());
  auto* alpha = GameObject::Create("a")->AddComponent<engine::TweenAlpha>();
  // An alpha of 2 is refused and from keeps its default of 1, while the valid key beside it is
  // still read.
  alpha->LoadFields(nlohmann::json::parse(R"({"from": 2, "to": 0.5})"), alphaContext);
  EXPECT_EQ(alphaContext.errors, 1);
  EXPECT_EQ(alpha->from, 1);
  EXPECT_EQ(alpha->to, 0.5f);
}

}  // namespace
