#include "ui/CameraSize.h"

#include <string>

#include "core/DebugTool.h"

namespace mergefort {

float CameraSize::ForScreen(float width, float height) {
  if (!(width > 0) || !(height > 0))
    return 1.0f;  // no screen to measure: the layout's own shape
  float size = 0.5625f / (width / height);
  if (size < 1)
    size += 0.27f;
  return size;
}

void CameraSize::Apply(float width, float height) {
  cameraSize = ForScreen(width, height);
  DebugTool::Log("cameraSize:" + std::to_string(cameraSize.Get()));
}

}  // namespace mergefort
