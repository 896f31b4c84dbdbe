/*
 * Turns a style and a size into coloured triangles around the shape's own origin. ShownMesh runs
 * the steps in order: ShapeMesh builds the rim and the inside, FlipMesh mirrors the vertices, and
 * ClipToFill cuts the result. The functions keep no state between calls.
 */
#include "app/client/ShapeStyle.h"

#include <algorithm>

namespace mergefort::client {

Color Multiply(Color a, Color b) {
  return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

ShapeStyle Faded(const ShapeStyle& style, float alpha) {
  ShapeStyle faded = style;
  faded.fill.a *= alpha;
  faded.rimColor.a *= alpha;
  if (faded.gradient)
    faded.gradient->a *= alpha;
  return faded;
}

Mesh ShapeMesh(const ShapeStyle& style, float w, float h) {
  Mesh mesh;
  const Outline outer = MakeOutline(style.outline, w, h, style.radius);
  const bool rimmed = style.rim > 0;
  // The rim takes its width from both sides, so an inside remains only while twice the rim is
  // under the shorter side: a rim of 3 leaves 4 across a 10 x 20 shape and nothing of a 6 x 20
  // one.
  if (rimmed && style.rim * 2 < std::min(w, h)) {
    const Outline inner = MakeInsetOutline(style.outline, w, h, style.radius, style.rim);
    AppendRing(outer, inner, style.rimColor, mesh);
    // Built apart from the ring, so that the gradient recolours the inside alone.
    Mesh inside;
    AppendFan(inner, style.fill, inside);
    if (style.gradient)
      ApplyVerticalGradient(inside, style.fill, *style.gradient, h);
    mesh.insert(mesh.end(), inside.begin(), inside.end());
    return mesh;
  }
  // Too small for its rim: the rim's colour is all that would show.
  AppendFan(outer, rimmed ? style.rimColor : style.fill, mesh);
  if (style.gradient && !rimmed)
    ApplyVerticalGradient(mesh, style.fill, *style.gradient, h);
  return mesh;
}

void FlipMesh(Mesh& mesh, int flip) {
  if (flip == kFlipNone)
    return;
  for (Vertex& vertex : mesh) {
    if ((flip & kFlipHorizontal) != 0)
      vertex.position.x = -vertex.position.x;
    if ((flip & kFlipVertical) != 0)
      vertex.position.y = -vertex.position.y;
  }
}

Mesh ShownMesh(const ShapeStyle& style, Vec2 size, std::optional<FillKind> fill, float fillAmount,
               int flip) {
  Mesh mesh = ShapeMesh(style, size.x, size.y);
  FlipMesh(mesh, flip);
  // Cut after the mirroring, so that a flip does not move the side the fill starts from.
  if (fill)
    mesh = ClipToFill(mesh, *fill, fillAmount, size.x, size.y);
  return mesh;
}

}  // namespace mergefort::client
