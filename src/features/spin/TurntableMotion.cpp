/*
 * Computes the wheel's turning angle frame by frame. Begin loads the speeds and clears the
 * counters; Step then moves through spin-up, cruise, search and slow-down, and reports the first
 * frame and the stop to its caller. Only the search looks at the target window.
 */
#include "features/spin/TurntableMotion.h"

#include <algorithm>
#include <cmath>

namespace mergefort {

namespace {

// Hundredths, halves away from zero.
double RoundToHundredths(double value) {
  return std::round(value * 100) / 100;
}

}  // namespace

const char* ToString(RotateState state) {
  switch (state) {
    case RotateState::Start:
      return "Start";
    case RotateState::Normal:
      return "Normal";
    case RotateState::Location:
      return "Location";
    case RotateState::End:
      return "End";
    case RotateState::Stop:
      return "Stop";
    case RotateState::None:
      break;
  }
  return "None";
}

void TurntableMotion::Begin(const Speeds& speeds) {
  roundStartSpeed = speeds.roundStartSpeed;
  roundAddSpeed = speeds.roundAddSpeed;
  roundSpeed = speeds.roundSpeed;
  allAngle = kFinalTurn;
  angle = 0;
  rotateState = RotateState::Start;
  rotateTime = 0;
  isRotate = true;
  spinUpBegun_ = false;
}

double TurntableMotion::Normalized(double degrees) {
  // fmod keeps the sign of its argument, so a negative rotation needs the extra turn: -9.6 becomes
  // 350.4.
  const double wrapped = std::fmod(degrees, 360.0);
  return wrapped < 0 ? wrapped + 360.0 : wrapped;
}

TurntableMotion::Frame TurntableMotion::Step(float dt, const Window& target) {
  Frame frame;
  if (!isRotate)
    return frame;
  // Taken before the state changes below, so the frame that enters the search still turns a full
  // step and the window is first tested one frame later.
  const bool searching = rotateState == RotateState::Location || rotateState == RotateState::End;
  // With the default speeds of 1, 0.5 and 20 this takes 38 frames.
  if (roundStartSpeed < roundSpeed) {
    frame.spinUpBegan = !spinUpBegun_;
    spinUpBegun_ = true;
    rotateState = RotateState::Start;
    angle += roundStartSpeed;
    roundStartSpeed += roundAddSpeed;
  } else if (!searching && rotateTime <= kCruiseSeconds) {
    rotateState = RotateState::Normal;
    angle += roundSpeed;
    rotateTime += dt;
  } else if (!searching) {
    rotateState = RotateState::Location;
    angle += roundSpeed;
  } else if (rotateState == RotateState::Location) {
    // The rotation the wheel shows now, which the last frame set.
    const double shown = Normalized(Rotation());
    if (target.stopAngleMin <= shown && shown <= target.stopAngleMax)
      rotateState = RotateState::End;
    else
      angle += roundSpeed;
  }
  // Not part of the chain above: the frame that finds the window also makes the first slow-down
  // step.
  if (rotateState == RotateState::End) {
    // At 720 degrees left and a frame of 0.02 s the step is 28.8. Near the end the minimum keeps
    // it from shrinking towards zero, and the cap at allAngle makes the last step land exactly on
    // 0.
    const double step =
        std::min(std::max(kMinFinalStep, RoundToHundredths(allAngle * 2 * static_cast<double>(dt))),
                 allAngle);
    allAngle -= step;
    angle += step;
    if (allAngle <= 0) {
      isRotate = false;
      rotateState = RotateState::None;
      frame.stopped = true;
    }
  }
  return frame;
}

}  // namespace mergefort
