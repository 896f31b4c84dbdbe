// The spin wheel's motion on its own: the phases in order, and the rest over the target's window
// whatever the frame rate or a long frame.
#include <gtest/gtest.h>

#include <vector>

#include "features/spin/TurntableMotion.h"

namespace mergefort {
namespace {

// The windows of the shipped wheel: segment i (0 to 5) between 300 - 60 i and 360 - 60 i,
// four degrees in from each edge.
TurntableMotion::Window WindowOf(int segment) {
  return {static_cast<float>(304 - 60 * segment), static_cast<float>(356 - 60 * segment)};
}

struct SpinRun {
  std::vector<RotateState> phases;  // each phase as it was entered
  int frames = 0;
  double rotation = 0;
};

// A spin to `target` at `dt` a frame; `longFrame` replaces the frame in which the slow-down
// begins (a resume, a stall).
SpinRun Spin(int target, float dt, float longFrame = 0) {
  TurntableMotion motion;
  motion.Begin({});
  SpinRun run;
  while (motion.isRotate && run.frames < 100000) {
    const bool slowingSoon = motion.rotateState == RotateState::Location;
    const float frame = longFrame > 0 && slowingSoon ? longFrame : dt;
    motion.Step(frame, WindowOf(target));
    if (run.phases.empty() || run.phases.back() != motion.rotateState)
      run.phases.push_back(motion.rotateState);
    ++run.frames;
  }
  run.rotation = TurntableMotion::Normalized(motion.Rotation());
  return run;
}

TEST(TurntableMotion, SpinsUpCruisesSearchesAndSlowsDownToRest) {
  const SpinRun run = Spin(2, 1 / 30.0f);
  EXPECT_EQ(run.phases,
            (std::vector<RotateState>{RotateState::Start, RotateState::Normal,
                                      RotateState::Location, RotateState::End, RotateState::None}));
  // 38 frames of spin-up from 1 to 20 degrees a frame, 31 of cruise, a search, and the slow-down.
  EXPECT_GT(run.frames, 38 + 31);
}

TEST(TurntableMotion, RestsOverItsTargetAtAnyFrameRateAndAfterALongFrame) {
  for (int target = 0; target < 6; ++target) {
    SCOPED_TRACE(target);
    const TurntableMotion::Window w = WindowOf(target);
    const SpinRun at30 = Spin(target, 1 / 30.0f);
    const SpinRun at60 = Spin(target, 1 / 60.0f);
    const SpinRun stalled = Spin(target, 1 / 30.0f, 0.6f);
    for (const SpinRun& run : {at30, at60, stalled}) {
      EXPECT_GE(run.rotation, w.stopAngleMin);
      EXPECT_LE(run.rotation, w.stopAngleMax);
    }
    EXPECT_NE(at30.frames, at60.frames) << "per-frame steps: the faster device takes other times";
  }
}

TEST(TurntableMotion, TheSlowDownTurnsExactlyTwoTurnsFromWhereTheWindowWasFound) {
  TurntableMotion motion;
  motion.Begin({});
  double found = -1;
  while (motion.isRotate) {
    const RotateState before = motion.rotateState;
    const double angle = motion.angle;
    motion.Step(0.6f, WindowOf(4));  // every frame long
    if (before == RotateState::Location && motion.rotateState != RotateState::Location)
      found = angle;
  }
  ASSERT_GE(found, 0);
  EXPECT_EQ(motion.allAngle, 0);
  EXPECT_NEAR(motion.angle - found, TurntableMotion::kFinalTurn, 1e-9);
}

}  // namespace
}  // namespace mergefort
