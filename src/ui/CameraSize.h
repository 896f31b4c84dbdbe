// The screen-shape factor: how much taller than 9:16 the screen is. Layouts made for a 540x960
// portrait screen stretch their vertical offsets by it (the guide's step positions); a 9:16 screen
// gives exactly 1.
#pragma once

#include "engine/SessionState.h"

namespace mergefort {

class CameraSize {
 public:
  static inline engine::SessionState<float> cameraSize{1.0f};

  // 0.5625 / (width / height), with 0.27 added below 1 so that wide screens still fit.
  [[nodiscard]] static float ForScreen(float width, float height);
  // Works the factor out for a screen, logs it and keeps it in cameraSize.
  static void Apply(float width, float height);
};

}  // namespace mergefort
