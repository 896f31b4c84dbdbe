// A flat shape as the renderer paints it, sprite look and world shape alike: an outline, a rim
// along its edge and the inside, the inside plain or in a vertical gradient. Pure geometry: the
// mesh of a shape in its own frame (see Geometry.h).
#pragma once

#include <optional>

#include "app/client/Geometry.h"

namespace mergefort::client {

struct ShapeStyle {
  Outline2D outline = Outline2D::Rect;
  float radius = 0;  // the corners of a RoundRect, in the shape's own units
  float rim = 0;     // the width of the rim, in its own units; 0: none
  Color fill;        // the inside, or the top of its gradient
  Color rimColor;
  std::optional<Color> gradient;  // the bottom of a vertical gradient over the inside

  // A plain rectangle: drawn as rectangles where it is not turned.
  bool IsPlainRect() const { return outline == Outline2D::Rect && !gradient; }
};

// Mirrors of a shape in its own frame, as bits (the values SDL gives its flips).
enum Flip : int { kFlipNone = 0, kFlipHorizontal = 1, kFlipVertical = 2 };

// A colour with every channel times that of another (tints).
[[nodiscard]] Color Multiply(Color a, Color b);
// The style with the alpha of each of its colours times `alpha`.
[[nodiscard]] ShapeStyle Faded(const ShapeStyle& style, float alpha);

// The triangles of a w x h shape: the rim as a ring and the inside as a fan, or, when the rim
// would cover it all, the whole outline in the rim's colour.
[[nodiscard]] Mesh ShapeMesh(const ShapeStyle& style, float w, float h);
// Mirrors a mesh in its own frame by `flip` (Flip bits).
void FlipMesh(Mesh& mesh, int flip);
// The triangles of a shape as they show in its own frame: mirrored, then cut to its fill.
[[nodiscard]] Mesh ShownMesh(const ShapeStyle& style, Vec2 size, std::optional<FillKind> fill,
                             float fillAmount, int flip);

}  // namespace mergefort::client
