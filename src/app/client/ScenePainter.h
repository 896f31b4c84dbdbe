// What the scene walk (SceneWalk.h) hands a painter, and the painter's side of it: a frame is a
// background, then shapes, triangles and texts in the order they cover one another, each under
// the clip given last. The desktop renderer paints them through SDL, the page's canvas renderer
// through the canvas; both show the same picture because both paint what one walk decides.
// Coordinates are UI pixels of the 540x960 screen, y down.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "app/client/Geometry.h"
#include "app/client/ShapeStyle.h"
#include "app/client/TextStyle.h"
#include "engine/Math.h"

namespace mergefort::client {

// Where a shape's own frame (centre at 0, y down) lands on the screen: moved to `centre`, scaled
// by `scale` along its own axes, then turned by `rotation`.
struct Pose {
  Vec2 centre;
  Vec2 scale{1, 1};
  engine::Quat rotation;
  Vec2 Place(Vec2 p) const;
  float AngleDegrees() const;  // of its x axis, clockwise on screen
  // Turned in the screen's plane only, so that a blit turned by AngleDegrees lands the same.
  bool Flat() const;
};

class ScenePainter {
 public:
  virtual ~ScenePainter() = default;

  // The frame's first call: the whole screen in `background`, and no clip.
  virtual void Clear(Color background) = 0;
  // Everything painted after this is cut to `clip` (screen pixels); none: the whole screen.
  virtual void SetClip(const std::optional<engine::Rect>& clip) = 0;
  // A shape of `size` own units at `pose`, mirrored in its own frame by `flip` (Flip bits), cut
  // to its fill (`fillAmount` of it shows, above 0) and faded by `alpha`. Painted as ShownMesh
  // would give it; a painter may blit a kept picture of it where that lands on the same pixels.
  virtual void PaintShape(const ShapeStyle& style, Vec2 size, const Pose& pose, float alpha,
                          std::optional<FillKind> fill, float fillAmount, int flip) = 0;
  // A world shape's top face, seen straight from above: PaintShape's shape at `pose`, unfaded,
  // whole. `onScreen` is where each point of its own frame lands exactly (the camera's
  // projection), for a painter that places it point by point.
  virtual void PaintWorldShape(const ShapeStyle& style, Vec2 size, const Pose& pose,
                               const std::function<Vec2(Vec2)>& onScreen) = 0;
  virtual void PaintMesh(const Mesh& mesh) = 0;  // triangles on the screen, coloured per vertex
  // A text centred at `centre`, scaled and turned about it; the style's size is before scale.
  virtual void PaintText(const std::string& text, const TextStyle& style, Vec2 centre, Vec2 scale,
                         float angleDegrees, Color color) = 0;
  // The width in pixels of one line of `text`, as PaintText would set it.
  [[nodiscard]] virtual float MeasureText(const std::string& text, int size, bool bold) = 0;
};

}  // namespace mergefort::client
