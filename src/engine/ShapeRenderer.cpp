/*
 * Reads a shape's look from template fields and gives the height it is sorted by when drawn.
 */
#include "engine/ShapeRenderer.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/UiFields.h"

namespace engine {

// The shape is centred on its object, so the top is half the height above the origin, taken
// through the transform: height 2 on an unscaled, unturned object at y 3 gives 4.
float ShapeRenderer::topHeight() const {
  const Transform& t = transform();
  return t.TransformPoint({0, size.y / 2, 0}).y;
}

void ShapeRenderer::LoadFields(const nlohmann::json& fields, TemplateContext& context) {
  using namespace uifields;
  const Source s{fields, context, "ShapeRenderer"};
  ReadEnum<Shape>(s, "shape",
                  {{"box", Shape::Box},
                   {"sphere", Shape::Sphere},
                   {"cylinder", Shape::Cylinder},
                   {"capsule", Shape::Capsule},
                   {"plane", Shape::Plane}},
                  shape);
  // Read into a copy so that one negative part rejects the whole size: [2, -1, 3] leaves all three
  // as they were. Zero is accepted.
  Vec3 newSize = size;
  ReadVec3(s, "size", newSize);
  if (newSize.x < 0 || newSize.y < 0 || newSize.z < 0) {
    s.Error("size", "must not be negative");
  } else {
    size = newSize;
  }
  ReadColor(s, "color", color);
  ReadColor(s, "outlineColor", outlineColor);
  constexpr float kMaxPixels = 1000;
  ReadFloatIn(s, "outlineWidth", 0, kMaxPixels, outlineWidth);
  ReadFloatIn(s, "cornerRadius", 0, 1e6f, cornerRadius);
  ReadInt(s, "sortingOrder", sortingOrder);
}

}  // namespace engine
