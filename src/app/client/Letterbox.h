// Where the 540x960 portrait screen sits in a window of any size: scaled as large as fits with its
// shape kept, centred, the rest left as bars. Window points (pointer events) map back to screen
// pixels through the same rectangle, so a click lands where it is drawn.
#pragma once

#include "engine/Math.h"

namespace mergefort::client {

struct Letterbox {
  // Window pixels of the screen's top-left corner, and window pixels per screen pixel.
  float x = 0, y = 0;
  float scale = 1;

  // The placement of the screen in a window of `width` x `height` pixels (degenerate sizes give a
  // zero scale, which maps every point to the screen's centre).
  static Letterbox Fit(float width, float height);
  // The screen rectangle in window pixels.
  engine::Rect Window() const;
  // Screen pixels under a window point; a point in the bars is moved to the nearest screen edge,
  // as a finger cannot leave a phone's screen.
  engine::Vec2 ToScreen(engine::Vec2 window) const;
  engine::Vec2 ToWindow(engine::Vec2 screen) const;
};

}  // namespace mergefort::client
