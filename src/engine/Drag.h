// The drag gesture of a world object (a board piece). After a press on the object, once the finger
// has moved kDragThreshold pixels, the object follows the finger on the horizontal plane at the
// height it had when the drag began, and the callbacks run in this order: onDragStart once,
// onDragMove on every move (the first one right after the start), onDragEnd on release. The
// pointer routing (Ui) drives the steps; they are public so that a host or a test can drive a drag
// with rays of its own. A drag that has begun runs to its release even if drags are switched off
// meanwhile (only new drags are refused), so that no piece is left hanging under a dialog.
#pragma once

#include <functional>
#include <optional>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Physics.h"

namespace engine {

class Drag : public Component {
 public:
  std::function<void()> onDragStart;  // the drag began; the object has not moved yet
  std::function<void()> onDragMove;   // the object has followed the finger
  std::function<void()> onDragEnd;    // the finger went up; the object is at the drop point
  Vec2 pointerPosition{};  // the finger's screen point at the last step (on release: the drop)

  bool isDragging() const { return dragging_; }
  float dragHeight() const { return height_; }  // world y of the plane the object moves on
  // Whether a drag may begin now: the component is active and enabled, and drags are switched on.
  bool CanStart() const;

  // The steps of one drag. BeginDrag returns false, doing nothing, when CanStart is false. With a
  // ray of none (no camera) or one that misses the plane the object stays where it is.
  [[nodiscard]] bool BeginDrag(Vec2 screen);
  void DragTo(Vec2 screen, const std::optional<Ray>& ray);
  void EndDrag(Vec2 screen, const std::optional<Ray>& ray);

  // The touch-gesture switch for every drag of the current engine (on at the start of a session).
  static void SetGloballyEnabled(bool enabled);
  static bool IsGloballyEnabled();

  void OnDestroy() override { dragging_ = false; }  // a destroyed piece drags no more

 private:
  void Follow(Vec2 screen, const std::optional<Ray>& ray);
  bool dragging_ = false;
  float height_ = 0;
};

// Where a ray meets the plane y = height in front of its origin; none when it runs parallel to the
// plane or away from it.
std::optional<Vec3> IntersectHorizontalPlane(const Ray& ray, float height);

}  // namespace engine
