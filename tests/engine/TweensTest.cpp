/*
 * Plays tweens in a test engine frame by frame and checks the values they write, the callbacks
 * they run and the moment they end. A tween is set up through a builder, which converts to a
 * handle, and it moves only when the engine is stepped, so a test sets up, steps a known number of
 * frames and then looks. The fixture's `value` is the usual thing tweened, read and written by the
 * closures ValueTo makes. Frames last 1/30 s, so 0.3 s is nine of them, unless a test passes a
 * step such as 0.25 s, which floats hold exactly.
 */
#include "engine/Tweens.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "support/TestEngine.h"

namespace {

using mergefort::testing::ExpectErrors;
using mergefort::testing::TestEngine;

using engine::AnimationCurve;
using engine::Component;
using engine::Ease;
using engine::GameObject;
using engine::LoopType;
using engine::TweenHandle;
using engine::Vec3;

using mergefort::testing::kFrame;

// Has no behaviour: it gives a tween a component to be bound to, one that can be removed while its
// object lives on.
class Plain : public Component {};

class TweensTest : public ::testing::Test {
 protected:
  void Steps(int frames, float dt = kFrame) {
    for (int i = 0; i < frames; ++i)
      engine.Step(dt);
  }
  engine::Tweens& tweens() { return engine.tweens(); }
  // A float tween of `value`.
  engine::TweenBuilder ValueTo(float end, float duration) {
    // Both closures go through `this`, so the tween sees the current `value` whenever it calls the
    // getter, not a copy taken when it was built.
    return tweens().To([this] { return value; }, [this](float v) { value = v; }, end, duration);
  }

  float value = 0;
  int completions = 0;
  // Declared before `object`, whose initialiser calls Create without naming an engine and so needs
  // one to exist already. Coming after `value` and `completions`, it is also destroyed before
  // them, while closures inside it may still point there.
  TestEngine engine;
  GameObject* object = GameObject::Create("object");
};

TEST_F(TweensTest, EndValueIsExactOnTheLastStepThenCompletionRunsOnce) {
  struct Case {
    const char* name;
    float start, end;
    Ease ease;
  };
  // Numbers such as 0.7 and 2/3 have no exact float, so start + (end - start) may miss the end by
  // a rounding error. The exact comparisons below hold only if the last step writes the end value
  // itself.
  const Case cases[] = {
      {"linear", 0.1f, 0.7f, Ease::Linear},
      {"thirds", 1 / 3.0f, 2 / 3.0f, Ease::InOutSine},
      {"overshooting", -5.0f, 123.456f, Ease::OutBack},
      {"down", 9.9f, -0.3f, Ease::InQuad},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    value = c.start;
    completions = 0;
    float valueAtCompletion = 0;
    TweenHandle h = ValueTo(c.end, 0.3f).SetEase(c.ease).OnComplete([&] {
      ++completions;
      valueAtCompletion = value;
    });
    // Eight frames make 0.267 s of the 0.3 s, so the tween must still be short of its end, or past
    // it in the case of an overshooting ease.
    Steps(8);
    EXPECT_TRUE(tweens().IsPlaying(h));
    EXPECT_NE(value, c.end);
    Steps(1);  // the ninth frame at 30 fps: 0.3 s
    EXPECT_FALSE(tweens().IsPlaying(h));
    EXPECT_EQ(value, c.end);
    EXPECT_EQ(valueAtCompletion, c.end);
    // Twenty more frames give a second completion or a late write the chance to show.
    Steps(20);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(value, c.end);
  }
}

TEST_F(TweensTest, VectorAndTransformTweensEndExactly) {
  GameObject* parent = GameObject::Create("parent");
  parent->transform().SetLocalPosition({1, 2, 3});
  GameObject* child = GameObject::Create("child", parent);
  engine::Transform& t = child->transform();
  const Vec3 localEnd{0.1f, -7.3f, 2.5f};
  const Vec3 worldEnd{5, 5, 5};
  const Vec3 scaleEnd{1.15f, 1.15f, 1};
  (void)tweens().LocalMoveTo(t, localEnd, 0.3f).SetEase(Ease::OutBack);
  (void)tweens().ScaleTo(t, scaleEnd, 0.3f).From(Vec3{0, 0, 0}).SetEase(Ease::InOutSine);
  (void)tweens().LocalRotateTo(t, {0, 0, 90}, 0.3f);
  Vec3 vector{};
  (void)tweens().To([&] { return vector; }, [&](Vec3 v) { vector = v; }, localEnd, 0.3f);
  // Nine frames end all four 0.3 s tweens at once; they write different properties, so they can
  // share a transform.
  Steps(9);
  EXPECT_EQ(t.localPosition(), localEnd);
  EXPECT_EQ(t.localScale(), scaleEnd);
  EXPECT_EQ(vector, localEnd);
  // The angle is worked back from the stored rotation, so it is compared with a tolerance, unlike
  // the vectors.
  EXPECT_NEAR(t.localRotation().EulerAngles().z, 90, 1e-3);
  (void)tweens().MoveTo(t, worldEnd, 0.5f);
  // The world move is made only after the local one has ended, so the two never write the position
  // together. The parent stands at (1, 2, 3) without rotation or scale, so world (5, 5, 5) is
  // local (4, 3, 2).
  Steps(15);
  EXPECT_EQ(t.position(), worldEnd);
  EXPECT_EQ(t.localPosition(), (Vec3{4, 3, 2}));
}

TEST_F(TweensTest, EasingAtTheMidPoint) {
  struct Case {
    const char* name;
    std::function<void(engine::TweenBuilder&)> setup;
    float expected;  // eased progress at half time
  };
  // At half time the sine eases need cos and sin of a quarter of pi, which are equal, so one
  // number serves both: about 0.707 for OutSine and 0.293 for InSine.
  const float quarterCos = std::cos(3.14159265f / 4);
  // The default gives the same 0.75 as OutQuad. The Back eases leave the range 0 to 1: InBack's
  // -0.0877 puts the value at about 9.12, below its start of 10, and OutBack's 1.0877 puts it at
  // about 20.88, above its end.
  const Case cases[] = {
      {"default", [](auto&) {}, 0.75f},
      {"Linear", [](auto& b) { b.SetEase(Ease::Linear); }, 0.5f},
      {"InQuad", [](auto& b) { b.SetEase(Ease::InQuad); }, 0.25f},
      {"OutQuad", [](auto& b) { b.SetEase(Ease::OutQuad); }, 0.75f},
      {"InOutQuad", [](auto& b) { b.SetEase(Ease::InOutQuad); }, 0.5f},
      {"InSine", [](auto& b) { b.SetEase(Ease::InSine); }, 1 - quarterCos},
      {"OutSine", [](auto& b) { b.SetEase(Ease::OutSine); }, quarterCos},
      {"InOutSine", [](auto& b) { b.SetEase(Ease::InOutSine); }, 0.5f},
      {"InBack", [](auto& b) { b.SetEase(Ease::InBack); }, -0.0876975f},
      {"OutBack", [](auto& b) { b.SetEase(Ease::OutBack); }, 1.0876975f},
      {"curve ease in-out", [](auto& b) { b.SetEase(AnimationCurve::EaseInOut01()); }, 0.5f},
      {"curve bump",
       [](auto& b) {
         // The middle key holds 1 at time 0.5, so half time reads the peak, although the curve is
         // back at 0 by the end.
         b.SetEase(AnimationCurve({{0, 0, 0, 0}, {0.5f, 1, 0, 0}, {1, 0, 0, 0}}));
       },
       1.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    value = 10;
    engine::TweenBuilder b = ValueTo(20, 1.0f);
    c.setup(b);
    Steps(2, 0.25f);  // exactly half of the second
    EXPECT_NEAR(value, 10 + 10 * c.expected, 1e-4);
    // The tween is only half played, and if left alive it would go on writing `value` during the
    // next case.
    tweens().Kill(b);
  }
}

TEST_F(TweensTest, DelayWaitsThenReadsTheStartValue) {
  int writes = 0;
  (void)tweens()
      .To([this] { return value; },
          [this, &writes](float v) {
            value = v;
            ++writes;
          },
          1.0f, 0.2f)
      .SetDelay(0.1f)
      .SetEase(Ease::Linear);
  // Two frames are 0.067 s, still inside the 0.1 s delay, so the setter must not have been called
  // even with the start value.
  Steps(2);
  EXPECT_EQ(writes, 0);
  value = 0.5f;  // what the tween finds when its delay is over
  Steps(1);      // frame 3: 0.1 s
  // The first write has progress 0 and puts back the 0.5 just read. Three frames later half of the
  // 0.2 s is gone: 0.5 + 0.5 * 0.5 = 0.75.
  EXPECT_EQ(writes, 1);
  EXPECT_NEAR(value, 0.5f, 1e-5);
  Steps(3);  // half way
  EXPECT_NEAR(value, 0.75f, 1e-5);
  Steps(3);  // frame 9: 0.1 + 0.2 s
  EXPECT_EQ(value, 1.0f);
}

TEST_F(TweensTest, FromGivesAFixedStart) {
  // From must win over the getter: starting from 42, half way to 1 would be 21.5 instead of 0.5.
  value = 42;
  (void)ValueTo(1, 1.0f).From(0.0f).SetEase(Ease::Linear);
  Steps(2, 0.25f);
  EXPECT_FLOAT_EQ(value, 0.5f);
}

TEST_F(TweensTest, CompletionRunsExactlyOnceHoweverTheTweenEnds) {
  struct Case {
    const char* name;
    std::function<void(engine::Tweens&, TweenHandle)> act;  // after 3 frames
    int completions;
    // A negative number stands for "stopped short of the end", since the exact value then depends
    // on the ease.
    float value;  // after it all
  };
  const Case cases[] = {
      {"runs out", [](engine::Tweens&, TweenHandle) {}, 1, 1},
      {"killed", [](engine::Tweens& t, TweenHandle h) { t.Kill(h); }, 0, -1},
      {"killed with completion", [](engine::Tweens& t, TweenHandle h) { t.Kill(h, true); }, 1, 1},
      {"killed twice with completion",
       [](engine::Tweens& t, TweenHandle h) {
         t.Kill(h, true);
         t.Kill(h, true);
       },
       1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    value = 0;
    completions = 0;
    TweenHandle h = ValueTo(1, 0.3f).OnComplete([this] { ++completions; });
    // Three frames are a third of the duration, so each act finds the tween still playing.
    Steps(3);
    c.act(tweens(), h);
    Steps(10);
    tweens().Kill(h, true);  // already ended: nothing
    EXPECT_EQ(completions, c.completions);
    if (c.value >= 0) {
      EXPECT_EQ(value, c.value);
    } else {
      EXPECT_LT(value, 1);  // left where it was
    }
  }
}

TEST_F(TweensTest, CallbacksThatEndTheirOwnTween) {
  // Declared ahead of the chain because the callbacks capture it by reference; they run only in
  // later steps, when it has been assigned.
  TweenHandle h;
  int updates = 0;
  h = ValueTo(1, 0.3f)
          .OnUpdate([&] {
            // The equality holds once only. Kill with completion brings a third update from inside
            // the second, and a test for >= 2 would call Kill again from there.
            if (++updates == 2)
              tweens().Kill(h, true);
          })
          .OnComplete([&] {
            ++completions;
            tweens().Kill(h, true);
          });
  Steps(12);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(value, 1);
  EXPECT_EQ(updates, 3);  // two steps, then the one that set the end value
}

TEST_F(TweensTest, TweenDiesSilentlyWithItsTarget) {
  GameObject* target = GameObject::Create("target");
  Plain* component = object->AddComponent<Plain>();
  int writesAfterEnd = 0;
  bool ended = false;
  TweenHandle move = tweens().LocalMoveTo(target->transform(), {10, 0, 0}, 0.3f).OnComplete([this] {
    ++completions;
  });
  TweenHandle byComponent = tweens()
                                .To([this] { return value; },
                                    [&](float v) {
                                      value = v;
                                      // Adds 1 only for writes made after `ended` is set, so the
                                      // writes of the first three frames do not count.
                                      writesAfterEnd += ended;
                                    },
                                    1, 0.3f)
                                .SetTarget(*component)
                                .OnComplete([this] { ++completions; });
  Steps(3);
  target->Destroy();
  // Two ways to lose a target: the whole object goes, or just the component given to SetTarget
  // while its object stays.
  object->RemoveComponent(component);
  ended = true;
  EXPECT_TRUE(tweens().IsPlaying(move));  // found out in its next step
  Steps(1);
  EXPECT_FALSE(tweens().IsPlaying(move));
  EXPECT_FALSE(tweens().IsPlaying(byComponent));
  tweens().Kill(move, true);
  Steps(10);
  EXPECT_EQ(completions, 0);
  EXPECT_EQ(writesAfterEnd, 0);
}

TEST_F(TweensTest, TargetKillWithCompletionDuringTheFrameItIsDestroyed) {
  GameObject* target = GameObject::Create("target");
  TweenHandle h =
      tweens().ScaleTo(target->transform(), {2, 2, 2}, 0.3f).OnComplete([this] { ++completions; });
  Steps(2);
  target->Destroy();
  // No step has run since Destroy, so Kill itself must notice that the target is gone and drop the
  // completion it was asked for.
  tweens().Kill(h, true);
  EXPECT_EQ(completions, 0);
  EXPECT_FALSE(tweens().IsPlaying(h));
}

TEST_F(TweensTest, LoopsRestartOrGoBackAndForth) {
  struct Case {
    const char* name;
    int loops;
    LoopType type;
    std::vector<float> values;  // per frame of 0.125 s, over 0.5 s loops
  };
  // Four frames fill a loop. A restart shows 0 on the frame where a loop ends, not 1, except after
  // the last loop, which stays at 1. Yoyo turns at 1 and at 0, so an even number of loops ends
  // back at the start.
  const Case cases[] = {
      {"restart twice", 2, LoopType::Restart, {0.25f, 0.5f, 0.75f, 0, 0.25f, 0.5f, 0.75f, 1, 1}},
      {"yoyo twice", 2, LoopType::Yoyo, {0.25f, 0.5f, 0.75f, 1, 0.75f, 0.5f, 0.25f, 0, 0}},
      {"yoyo three times",
       3,
       LoopType::Yoyo,
       {0.25f, 0.5f, 0.75f, 1, 0.75f, 0.5f, 0.25f, 0, 0.25f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    value = 0;
    completions = 0;
    (void)ValueTo(1, 0.5f).SetEase(Ease::Linear).SetLoops(c.loops, c.type).OnComplete([this] {
      ++completions;
    });
    std::vector<float> seen;
    for (size_t i = 0; i < c.values.size(); ++i) {
      engine.Step(0.125f);
      seen.push_back(value);
    }
    // Quarters are exact in binary, so the sequences can be compared without a tolerance.
    EXPECT_EQ(seen, c.values);
    Steps(10, 0.125f);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(value, c.loops % 2 == 0 && c.type == LoopType::Yoyo ? 0.0f : 1.0f);
  }
}

TEST_F(TweensTest, EndlessLoopsPlayUntilKilled) {
  TweenHandle h =
      ValueTo(1, 0.5f).SetLoops(-1, LoopType::Yoyo).OnComplete([this] { ++completions; });
  Steps(300);
  EXPECT_TRUE(tweens().IsPlaying(h));
  EXPECT_EQ(completions, 0);
  // The 300 frames cover 10 s, or twenty loops, without a completion. Killing with completion
  // lands on the end value 1, wherever the yoyo happened to be.
  tweens().Kill(h, true);
  EXPECT_EQ(value, 1);
  EXPECT_EQ(completions, 1);
}

TEST_F(TweensTest, UnscaledTweenRunsWhileTheGameIsPaused) {
  engine.time().timeScale = 0;
  float unscaled = 0;
  (void)ValueTo(1, 0.3f);
  (void)tweens()
      .To([&] { return unscaled; }, [&](float v) { unscaled = v; }, 1, 0.3f)
      .SetUnscaledTime();
  Steps(9);
  EXPECT_EQ(value, 0);
  EXPECT_EQ(unscaled, 1);
}

TEST_F(TweensTest, TweenMadeInTheTweenPhaseStartsInTheNext) {
  std::vector<float> seen;
  (void)ValueTo(1, 0.1f).SetEase(Ease::Linear).OnComplete([this] {
    (void)ValueTo(2, 0.1f).SetEase(Ease::Linear);
  });
  // seen[i] is the value after frame i + 1. The second tween is made in frame 3 and reads 1 as its
  // start, so frame 4 shows 1 + 1/3.
  for (int i = 0; i < 7; ++i) {
    engine.Step(kFrame);
    seen.push_back(value);
  }
  ASSERT_EQ(seen.size(), 7u);
  EXPECT_EQ(seen[2], 1.0f);  // frame 3: the first ends, the second has not moved yet
  EXPECT_NEAR(seen[3], 4 / 3.0f, 1e-5);
  EXPECT_EQ(seen[5], 2.0f);  // frame 6: 0.1 s after the second was made
  EXPECT_EQ(tweens().playingCount(), 0u);
}

TEST_F(TweensTest, ZeroDurationEndsOnItsFirstStep) {
  // Even with no time to fill, the tween is not finished when built: the value, the completion and
  // the end all wait for a step.
  TweenHandle h = ValueTo(3, 0).OnComplete([this] { ++completions; });
  EXPECT_TRUE(tweens().IsPlaying(h));
  Steps(1);
  EXPECT_EQ(value, 3);
  EXPECT_EQ(completions, 1);
}

TEST_F(TweensTest, BadSetupIsReportedAndMakesNothing) {
  ExpectErrors expected(engine);
  TweenHandle none = tweens().To(
      std::function<float()>{}, [](float) {}, 1, 1);
  EXPECT_FALSE(none);
  EXPECT_EQ(tweens().playingCount(), 0u);
  (void)ValueTo(1, 0.3f).From(Vec3{1, 2, 3});  // the wrong kind of start: ignored
  Steps(9);
  EXPECT_EQ(value, 1);
  // One error is for the empty getter, which yields an empty handle; the other is for the Vec3
  // start, after which the float tween still plays from its getter.
  EXPECT_EQ(expected.count(), 2);
}

TEST_F(TweensTest, ThrowingCallbackKillsOnlyItsTween) {
  ExpectErrors expected(engine);
  float other = 0;
  TweenHandle bad = ValueTo(1, 0.3f).OnUpdate([] { throw std::runtime_error("no"); });
  (void)tweens().To([&] { return other; }, [&](float v) { other = v; }, 1, 0.3f);
  Steps(10);
  EXPECT_FALSE(tweens().IsPlaying(bad));
  EXPECT_EQ(other, 1);
  EXPECT_LT(value, 1);
  // A single error over ten frames shows the callback was not called again after it threw, while
  // the neighbouring tween reached its end.
  EXPECT_EQ(expected.count(), 1);
}

}  // namespace
