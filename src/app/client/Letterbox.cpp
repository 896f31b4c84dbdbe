/*
 * Fits the fixed-size screen into a window and converts points both ways. Fit's offset and scale
 * drive the other methods, and ToWindow undoes ToScreen for points inside the picture.
 */
#include "app/client/Letterbox.h"

#include <algorithm>
#include <cmath>

#include "engine/Camera.h"

namespace mergefort::client {

using engine::kScreenHeight;
using engine::kScreenWidth;

Letterbox Letterbox::Fit(float width, float height) {
  // Written as negated comparisons so that NaN sizes land here too.
  if (!(width > 0) || !(height > 0))
    return {std::max(0.0f, width) / 2, std::max(0.0f, height) / 2, 0};
  // The tighter side decides: a 1080x1080 window gives min(2, 1.125) = 1.125 and x = floor(236.25)
  // = 236.
  const float scale = std::min(width / kScreenWidth, height / kScreenHeight);
  // Whole-pixel corners keep the edges of the scaled picture sharp.
  return {std::floor((width - kScreenWidth * scale) / 2),
          std::floor((height - kScreenHeight * scale) / 2), scale};
}

engine::Rect Letterbox::Window() const {
  return {x, y, kScreenWidth * scale, kScreenHeight * scale};
}

engine::Vec2 Letterbox::ToScreen(engine::Vec2 window) const {
  if (scale <= 0)
    return {kScreenWidth / 2, kScreenHeight / 2};
  return {std::clamp((window.x - x) / scale, 0.0f, kScreenWidth),
          std::clamp((window.y - y) / scale, 0.0f, kScreenHeight)};
}

engine::Vec2 Letterbox::ToWindow(engine::Vec2 screen) const {
  return {x + screen.x * scale, y + screen.y * scale};
}

}  // namespace mergefort::client
