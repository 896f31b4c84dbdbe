#include "web/WorldLooks.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/ShapeRenderer.h"
#include "engine/TextMesh.h"

namespace mergefort::web {

using namespace client;  // the geometry this is made of

namespace {

struct WorldItem {
  float height;
  int sortingOrder;
  bool text;  // at the same height and order, texts go over shapes
  int sequence;
  WorldLook look;
  auto Key() const { return std::tie(height, sortingOrder, text, sequence); }
};

// The height a text on `object` stands at: its own, or the top of the object's shapes.
float TextHeight(const engine::GameObject& object) {
  float height = object.transform().position().y;
  for (const auto& c : object.components()) {
    if (const auto* shape = dynamic_cast<const engine::ShapeRenderer*>(c.get());
        shape != nullptr && shape->isActiveAndEnabled())
      height = std::max(height, shape->topHeight());
  }
  return height;
}

void Collect(const engine::GameObject& object, std::vector<WorldItem>& out) {
  if (!object.activeInHierarchy())
    return;
  for (const auto& c : object.components()) {
    if (!c->isActiveAndEnabled())
      continue;
    const int sequence = static_cast<int>(out.size());
    if (const auto* shape = dynamic_cast<const engine::ShapeRenderer*>(c.get())) {
      out.push_back({shape->topHeight(), shape->sortingOrder, false, sequence, shape});
    } else if (const auto* text = dynamic_cast<const engine::TextMesh*>(c.get())) {
      out.push_back({TextHeight(object), text->sortingOrder, true, sequence, text});
    }
  }
  for (const auto& child : object.children())
    Collect(*child, out);
}

Vec2 Project(const engine::Camera& camera, engine::Vec3 world) {
  return camera.WorldToScreenPoint(world);
}

Outline2D OutlineOf(const engine::ShapeRenderer& shape) {
  switch (shape.shape) {
    case engine::ShapeRenderer::Shape::Sphere:
    case engine::ShapeRenderer::Shape::Cylinder:
      return Outline2D::Ellipse;
    case engine::ShapeRenderer::Shape::Capsule:
      return Outline2D::RoundRect;
    case engine::ShapeRenderer::Shape::Box:
    case engine::ShapeRenderer::Shape::Plane:
      break;
  }
  return shape.cornerRadius > 0 ? Outline2D::RoundRect : Outline2D::Rect;
}

}  // namespace

std::vector<WorldLook> WorldDrawOrder(const engine::GameObject& root) {
  std::vector<WorldItem> items;
  Collect(root, items);
  std::sort(items.begin(), items.end(),
            [](const WorldItem& a, const WorldItem& b) { return a.Key() < b.Key(); });
  std::vector<WorldLook> looks;
  looks.reserve(items.size());
  for (const WorldItem& item : items)
    looks.push_back(item.look);
  return looks;
}

Mesh ShapeMeshOnScreen(const engine::ShapeRenderer& shape, const engine::Camera& camera) {
  if (shape.size.x <= 0 || shape.size.z <= 0)
    return {};
  const engine::Transform& t = shape.transform();
  const float top = shape.size.y / 2;
  // The shape's own frame is its top face seen from above: x along the object's X, y (down on
  // screen) along the object's -Z.
  auto project = [&](Vec2 p) { return Project(camera, t.TransformPoint({p.x, top, -p.y})); };
  // The outline is made at its size in pixels, so that curves get as many points as they need
  // on screen and the rim's width is in pixels.
  const float pixelsPerUnit = (project({1, 0}) - project({0, 0})).Length();
  if (!(pixelsPerUnit > 0))
    return {};
  const float w = shape.size.x * pixelsPerUnit, h = shape.size.z * pixelsPerUnit;
  const Outline2D kind = OutlineOf(shape);
  const float radius = shape.shape == engine::ShapeRenderer::Shape::Capsule
                           ? std::min(w, h) / 2
                           : shape.cornerRadius * pixelsPerUnit;
  Mesh mesh;
  const Outline outer = MakeOutline(kind, w, h, radius);
  const float rim = shape.outlineColor.a > 0 ? shape.outlineWidth : 0;
  if (rim > 0 && rim * 2 < std::min(w, h)) {
    const Outline inner = MakeInsetOutline(kind, w, h, radius, rim);
    AppendRing(outer, inner, shape.outlineColor, mesh);
    AppendFan(inner, shape.color, mesh);
  } else {
    AppendFan(outer, rim > 0 ? shape.outlineColor : shape.color, mesh);
  }
  Transform(mesh, [&](Vec2 p) { return project({p.x / pixelsPerUnit, p.y / pixelsPerUnit}); });
  return mesh;
}

}  // namespace mergefort::web
