// The look of a world object seen from the main camera above: a flat shape in the object's XZ
// plane, sized in world units and scaled, turned and placed by the object's transform. The game's
// board, road, cannons, enemies, balls and gold pieces show through these until there are meshes.
// Shapes are drawn lowest first (by world Y), so what stands higher covers what lies below it.
#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

class ShapeRenderer : public Component {
 public:
  // Seen from above: box and plane as (rounded) rectangles, sphere and cylinder as ellipses,
  // capsule as a rectangle with fully rounded ends.
  enum class Shape { Box, Sphere, Cylinder, Capsule, Plane };

  Shape shape = Shape::Box;
  Vec3 size{1, 1, 1};  // world units along the object's X, Y (height) and Z
  Color color;         // fill
  Color outlineColor{0, 0, 0, 1};
  float outlineWidth = 0;  // UI pixels; 0 draws no outline
  float cornerRadius = 0;  // world units, rounds the corners of a box or plane
  int sortingOrder = 0;    // breaks ties between shapes at the same height; larger on top

  float topHeight() const;  // world Y of the shape's top face, the key of the draw order

  // Keys: "shape" ("box", "sphere", "cylinder", "capsule", "plane"), "size" [x, y, z], "color",
  // "outlineColor" ("#rrggbb[aa]"), "outlineWidth", "cornerRadius", "sortingOrder".
  void LoadFields(const nlohmann::json& fields, TemplateContext& context) override;
};

}  // namespace engine
