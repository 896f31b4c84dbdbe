// The UI system: widgets laid out in UI pixels, panels with depth, the UI ray cast and the routing
// of pointer events to widgets (and, when no widget takes a press, to the drag component).
// (The implementation is being written; the interface below is what other code may use.)
#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

class Engine;

// Base of every UI widget: a rectangle of `width` x `height` UI pixels centred on its object's
// position, where a UI object's localPosition is a pixel offset from its parent (y downwards).
class Widget : public Component {
 public:
  float width = 0, height = 0;
  Rect ScreenRect() const;  // where it is on the 540x960 screen
};

class Ui {
 public:
  explicit Ui(Engine& engine);
  ~Ui();
  // The topmost widget under a screen point that takes touches, by panel depth; none if nothing.
  Widget* RaycastTopmost(Vec2 screen) const;

 private:
  Engine& engine_;
};

}  // namespace engine
