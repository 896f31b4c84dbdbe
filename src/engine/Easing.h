// Easing functions and keyframed curves shared by tweens and UI tween components.
#pragma once

#include <vector>

namespace engine {

enum class Ease { Linear, InSine, OutSine, InOutSine, InBack, OutBack, InQuad, OutQuad, InOutQuad };

float Evaluate(Ease ease, float t);  // t in [0, 1]; 0 -> 0 and 1 -> 1 for every ease

// A curve of keyframes with tangents, evaluated with cubic Hermite interpolation. Outside its
// first and last key it holds their values.
struct Keyframe {
  float time = 0, value = 0, inTangent = 0, outTangent = 0;
};

class AnimationCurve {
 public:
  AnimationCurve() = default;
  explicit AnimationCurve(std::vector<Keyframe> keys);
  static AnimationCurve EaseInOut01() { return AnimationCurve({{0, 0, 0, 0}, {1, 1, 0, 0}}); }
  float Evaluate(float time) const;
  const std::vector<Keyframe>& keys() const { return keys_; }
  bool empty() const { return keys_.empty(); }

 private:
  std::vector<Keyframe> keys_;  // sorted by time
};

}  // namespace engine
