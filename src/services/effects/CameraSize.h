// The screen-shape factor: how much taller than 9:16 the screen is. Layouts made for a 540x960
// portrait screen stretch their vertical offsets by it (the guide's step positions, the idle
// hint); a 9:16 screen gives exactly 1. The component works it out for the device's screen when it
// is created and gives it to its object's camera as the orthographic size (the UI camera's).
#pragma once

#include "engine/Component.h"
#include "engine/SessionState.h"

namespace mergefort {

class CameraSize : public engine::Component {
 public:
  static inline engine::SessionState<float> cameraSize{1.0f};

  // 0.5625 / (width / height), with 0.27 added below 1 so that wide screens still fit.
  [[nodiscard]] static float ForScreen(float width, float height);
  // Works the factor out for a screen, logs it and keeps it in cameraSize.
  static void Apply(float width, float height);

  void Awake() override;  // Apply for the engine's screen; the camera on the object takes it
};

}  // namespace mergefort
