// The spin wheel's motion, a frame at a time. Spin-up by a growing step, a second of cruising at
// the full step, a search at the full step for the target segment's window, then a slow-down over
// exactly two more turns, each step in proportion to what is left, which leaves the wheel where
// the search found the window.
//
// The steps of the first three phases are degrees per frame (a faster device turns faster and
// takes less time); the slow-down follows the frames' durations. Its step never goes past what is
// left, so the wheel rests over the segment it paid at any frame rate, and after a frame of any
// length (a resume, a stall).
#pragma once

namespace mergefort {

enum class RotateState { Start = 0, Normal = 1, Location = 2, End = 3, Stop = 4, None = 5 };

[[nodiscard]] const char* ToString(RotateState state);

class TurntableMotion {
 public:
  static constexpr double kFinalTurn = 720;      // degrees of the slow-down
  static constexpr double kRestRotation = -9.6;  // the wheel's rotation before a spin
  static constexpr double kMinFinalStep = 0.2;   // degrees, so that the end comes
  static constexpr float kCruiseSeconds = 1;

  struct Speeds {  // degrees per frame
    float roundStartSpeed = 1;
    float roundAddSpeed = 0.5f;
    float roundSpeed = 20;
  };
  struct Window {  // the wheel's rotations (0 to 360) that put the target under the pointer
    float stopAngleMin = 0;
    float stopAngleMax = 0;
  };
  struct Frame {
    bool spinUpBegan = false;  // the first frame of the spin-up
    bool stopped = false;      // the wheel has come to rest
  };

  void Begin(const Speeds& speeds);  // from rest, with the working copies of the speeds
  // One frame of `dt` seconds towards `target`; nothing once the wheel rests.
  Frame Step(float dt, const Window& target);

  // The rotation to show, in degrees about the wheel's axis: kRestRotation - angle.
  [[nodiscard]] double Rotation() const { return kRestRotation - angle; }
  // Degrees brought into 0 (inclusive) to 360 (exclusive).
  [[nodiscard]] static double Normalized(double degrees);

  float roundStartSpeed = 0, roundAddSpeed = 0, roundSpeed = 0;  // the working copies
  double angle = 0;      // degrees turned since the spin began
  double allAngle = 0;   // degrees left of the slow-down
  float rotateTime = 0;  // seconds spent cruising
  bool isRotate = false;
  RotateState rotateState = RotateState::None;

 private:
  bool spinUpBegun_ = false;
};

}  // namespace mergefort
