// The world part of a frame: shapes and texts of the scene projected by the main camera, the
// lowest first (by world height, then sorting order, then scene order), so that what stands on
// the board covers the board. A text stands on top of the shapes of its own object, as a cannon's
// level is written on the cannon.
#include <algorithm>
#include <cmath>
#include <tuple>
#include <variant>

#include "app/client/Renderer.h"
#include "engine/Camera.h"
#include "engine/ComponentCast.h"
#include "engine/Engine.h"
#include "engine/ShapeRenderer.h"
#include "engine/TextMesh.h"

namespace mergefort::client {

namespace {

using WorldLook = std::variant<const engine::ShapeRenderer*, const engine::TextMesh*>;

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
    if (const auto* shape = engine::ComponentCast<engine::ShapeRenderer>(c.get());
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
    if (const auto* shape = engine::ComponentCast<engine::ShapeRenderer>(c.get())) {
      out.push_back({shape->topHeight(), shape->sortingOrder, false, sequence, shape});
    } else if (const auto* text = engine::ComponentCast<engine::TextMesh>(c.get())) {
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

void Renderer::DrawWorld(engine::Engine& engine) {
  const engine::Camera* camera = engine::Camera::main();
  if (camera == nullptr)
    return;
  std::vector<WorldItem> items;
  Collect(engine.root(), items);
  std::sort(items.begin(), items.end(),
            [](const WorldItem& a, const WorldItem& b) { return a.Key() < b.Key(); });
  for (const WorldItem& item : items) {
    if (const auto* shape = std::get_if<const engine::ShapeRenderer*>(&item.look)) {
      DrawShape(**shape, *camera);
    } else {
      DrawTextMesh(*std::get<const engine::TextMesh*>(item.look), *camera);
    }
  }
}

void Renderer::DrawShape(const engine::ShapeRenderer& shape, const engine::Camera& camera) {
  if (shape.size.x <= 0 || shape.size.z <= 0)
    return;
  const engine::Transform& t = shape.transform();
  const float top = shape.size.y / 2;
  // The shape's own frame is its top face seen from above: x along the object's X, y (down on
  // screen) along the object's -Z.
  auto project = [&](Vec2 p) { return Project(camera, t.TransformPoint({p.x, top, -p.y})); };
  const Vec2 centre = project({0, 0});
  const Vec2 ux = project({1, 0}) - centre, uy = project({0, 1}) - centre;
  // The outline is made at its size in pixels, so that curves get as many points as they need
  // on screen and the rim's width is in pixels.
  const float pixelsPerUnit = ux.Length();
  if (!(pixelsPerUnit > 0))
    return;
  const float w = shape.size.x * pixelsPerUnit, h = shape.size.z * pixelsPerUnit;
  ShapeStyle style;
  style.outline = OutlineOf(shape);
  style.radius = shape.shape == engine::ShapeRenderer::Shape::Capsule
                     ? std::min(w, h) / 2
                     : shape.cornerRadius * pixelsPerUnit;
  style.rim = shape.outlineColor.a > 0 ? shape.outlineWidth : 0;
  style.fill = shape.color;
  style.rimColor = shape.outlineColor;
  // Seen straight from above through an orthographic camera, the face is the shape turned and
  // scaled alike along both axes: a blit. Anything else (a slanted view, a squashed object) is
  // painted point by point.
  const float cross = ux.x * uy.y - ux.y * uy.x;
  const float dot = ux.x * uy.x + ux.y * uy.y;
  const float slack = 1e-3f * pixelsPerUnit * pixelsPerUnit;
  if (std::abs(std::abs(cross) - pixelsPerUnit * pixelsPerUnit) < slack && std::abs(dot) < slack) {
    const float angle = std::atan2(ux.y, ux.x) * engine::kRadToDeg;
    const Placement placement{
        centre, {1, cross > 0 ? 1.0f : -1.0f}, engine::Quat::AngleAxis(angle, {0, 0, 1})};
    PaintShape(style, {w, h}, placement, 1, std::nullopt, 0, SDL_FLIP_NONE);
    return;
  }
  Mesh mesh = ShapeMesh(style, w, h);
  Transform(mesh, [&](Vec2 p) { return project({p.x / pixelsPerUnit, p.y / pixelsPerUnit}); });
  FillMesh(mesh);
}

void Renderer::DrawTextMesh(const engine::TextMesh& mesh, const engine::Camera& camera) {
  if (mesh.text.empty() || mesh.color.a <= 0)
    return;
  const engine::Vec3 at = mesh.transform().position();
  const Vec2 centre = Project(camera, at);
  // The line height in pixels where the text stands (constant for an orthographic camera).
  const engine::Vec3 up = camera.transform().up();
  const float pixels = (Project(camera, at + up * mesh.size) - centre).Length();
  const int size = static_cast<int>(std::lround(pixels));
  if (size < TextCache::kMinSize)
    return;
  const TextStyle style{size, mesh.bold};
  if (mesh.outlineColor.a > 0) {
    const float d = std::max(1.0f, pixels / 14);
    for (const Vec2 offset : {Vec2{-d, -d}, Vec2{d, -d}, Vec2{-d, d}, Vec2{d, d}})
      DrawText(mesh.text, style, centre + offset, {1, 1}, 0, mesh.outlineColor);
  }
  DrawText(mesh.text, style, centre, {1, 1}, 0, mesh.color);
}

}  // namespace mergefort::client
