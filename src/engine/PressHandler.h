// Press, release and tap hooks of a world object. When a press lands on no widget, the UI casts a
// ray through the pointer into the world; the nearest hit object (or an ancestor of it) with an
// active PressHandler or Drag takes the press. On release, onRelease runs first, then onTap if the
// finger never moved kDragThreshold pixels, or else the drag's end.
#pragma once

#include <functional>

#include "engine/Component.h"

namespace engine {

class PressHandler : public Component {
 public:
  std::function<void()> onPress;    // the finger went down on the object
  std::function<void()> onRelease;  // the press ended (also when it became a drag)
  std::function<void()> onTap;      // the press ended without moving: a tap
};

}  // namespace engine
