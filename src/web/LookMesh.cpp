/*
 * Builds and reshapes triangle meshes whose colours sit in their vertices. LookMesh makes a
 * sprite's shape with tint, border and gradient already applied, and ShineMesh cuts a light band
 * out of such a shape with two clips and two mirrorings. The functions keep no state, and FlipMesh
 * alone changes the mesh it is given.
 */
#include "web/LookMesh.h"

#include <algorithm>

namespace mergefort::web {

using namespace client;  // the geometry this is made of

Color Multiply(Color a, Color b) {
  return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

// Mirrors about the origin by negating coordinates. Flipping a single axis also reverses the
// triangles' winding; flipping both keeps it.
void FlipMesh(Mesh& mesh, engine::Sprite::Flip flip) {
  const bool h = flip == engine::Sprite::Flip::Horizontal || flip == engine::Sprite::Flip::Both;
  const bool v = flip == engine::Sprite::Flip::Vertical || flip == engine::Sprite::Flip::Both;
  if (!h && !v)
    return;
  for (Vertex& vertex : mesh) {
    if (h)
      vertex.position.x = -vertex.position.x;
    if (v)
      vertex.position.y = -vertex.position.y;
  }
}

std::optional<FillKind> FillKindOf(engine::Sprite::Fill fill) {
  switch (fill) {
    case engine::Sprite::Fill::Horizontal:
      return FillKind::Horizontal;
    case engine::Sprite::Fill::Vertical:
      return FillKind::Vertical;
    case engine::Sprite::Fill::Radial:
      return FillKind::Radial;
    case engine::Sprite::Fill::None:
      break;
  }
  return std::nullopt;
}

Mesh ShineMesh(const Mesh& shape, float location, float w, float h, float alpha) {
  constexpr float kBandWidth = 0.18f;  // of the sprite's width
  constexpr float kShineAlpha = 0.45f;
  // At location 0.5 the band runs from 0.41 to 0.59 of the width. Near an edge it narrows: at 0 it
  // covers 0 to 0.09, and beyond -0.09 or 1.09 both ends meet and it has no width.
  const float left = std::clamp(location - kBandWidth / 2, 0.0f, 1.0f);
  const float right = std::clamp(location + kBandWidth / 2, 0.0f, 1.0f);
  Mesh band = ClipToFill(shape, FillKind::Horizontal, right, w, h);
  // The clip keeps a part measured from one side only, so the left end is cut by mirroring the
  // mesh, keeping 1 - left of it and mirroring it back. For 0.41 to 0.59 both clips keep 0.59.
  FlipMesh(band, engine::Sprite::Flip::Horizontal);
  band = ClipToFill(band, FillKind::Horizontal, 1 - left, w, h);
  FlipMesh(band, engine::Sprite::Flip::Horizontal);
  for (Vertex& vertex : band)
    vertex.color = {1, 1, 1, kShineAlpha * alpha};
  return band;
}

Mesh LookMesh(const SpriteLook& look, float w, float h, Color tint) {
  Mesh mesh;
  const Outline2D shape = look.shape;
  const Outline outer = MakeOutline(shape, w, h, look.radius);
  const Color fill = Multiply(look.color, tint);
  const bool bordered = look.border && look.borderWidth > 0;
  // The inside needs room between both borders. A border of 4 fits a side of 9 but not one of 8,
  // where 8 < 8 fails and the whole shape takes the border colour.
  if (bordered && look.borderWidth * 2 < std::min(w, h)) {
    const Outline inner = MakeInsetOutline(shape, w, h, look.radius, look.borderWidth);
    AppendRing(outer, inner, Multiply(*look.border, tint), mesh);
    // The inside is a mesh of its own until its gradient is applied; in the joint mesh the
    // gradient would recolour the border ring too.
    Mesh inside;
    AppendFan(inner, fill, inside);
    if (look.gradient)
      ApplyVerticalGradient(inside, fill, Multiply(*look.gradient, tint), h);
    mesh.insert(mesh.end(), inside.begin(), inside.end());
    return mesh;
  }
  // Too small for its border: the border colour is all that would show.
  AppendFan(outer, bordered ? Multiply(*look.border, tint) : fill, mesh);
  // A shape painted wholly in its border colour keeps it; the gradient would replace it.
  if (look.gradient && !bordered)
    ApplyVerticalGradient(mesh, fill, Multiply(*look.gradient, tint), h);
  return mesh;
}

}  // namespace mergefort::web
