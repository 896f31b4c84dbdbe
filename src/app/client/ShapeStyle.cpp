#include "app/client/ShapeStyle.h"

#include <algorithm>

namespace mergefort::client {

Mesh ShapeMesh(const ShapeStyle& style, float w, float h) {
  Mesh mesh;
  const Outline outer = MakeOutline(style.outline, w, h, style.radius);
  const bool rimmed = style.rim > 0;
  if (rimmed && style.rim * 2 < std::min(w, h)) {
    const Outline inner = MakeInsetOutline(style.outline, w, h, style.radius, style.rim);
    AppendRing(outer, inner, style.rimColor, mesh);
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

}  // namespace mergefort::client
