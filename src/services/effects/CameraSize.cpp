/*
 * Derives the layout's stretch factor from a screen's width and height, shares it through
 * cameraSize and hands it to the camera on the same object, if there is one.
 */
#include "services/effects/CameraSize.h"

#include <string>

#include "core/DebugTool.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"

namespace mergefort {

float CameraSize::ForScreen(float width, float height) {
  // Written as a negated comparison so that NaN is refused along with zero and negative sizes.
  if (!(width > 0) || !(height > 0))
    return 1.0f;  // no screen to measure: the layout's own shape
  const float size = 0.5625f / (width / height);
  DebugTool::Log("cameraSize:" + std::to_string(size));
  // 1080x2400 gives 0.5625 / 0.45 = 1.25, kept as it is; 768x1024 gives 0.75, raised to 1.02. The
  // log shows the value before the raise.
  return size < 1 ? size + 0.27f : size;
}

void CameraSize::Apply(float width, float height) {
  cameraSize = ForScreen(width, height);
}

void CameraSize::Awake() {
  const engine::Engine& e = engine::Engine::Get();
  Apply(e.screenWidth, e.screenHeight);
  if (auto* camera = gameObject()->GetComponent<engine::Camera>())
    camera->orthographicSize = cameraSize;
}

}  // namespace mergefort
