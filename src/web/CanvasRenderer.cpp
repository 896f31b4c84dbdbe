#include "web/CanvasRenderer.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>
#include <variant>

#include "engine/Button.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "engine/TextMesh.h"
#include "engine/Ui.h"
#include "web/LookMesh.h"
#include "web/WorldLooks.h"

namespace mergefort::web {

namespace {

constexpr float kPressedShade = 0.82f;  // a pressed button's sprite, darkened
constexpr float kGlyphHeight = 0.55f;   // a look's text, of the sprite's height
constexpr float kGlyphWidth = 0.85f;    // and at most this much of its width

bool IsWhite(Color c) {
  return c.r >= 1 && c.g >= 1 && c.b >= 1;
}

}  // namespace

// ---- placement -------------------------------------------------------------------------------

Vec2 CanvasRenderer::Placement::Place(Vec2 p) const {
  const engine::Vec3 turned = rotation * engine::Vec3{p.x * scale.x, p.y * scale.y, 0};
  return {centre.x + turned.x, centre.y + turned.y};
}

float CanvasRenderer::Placement::AngleDegrees() const {
  const engine::Vec3 x = rotation * engine::Vec3{1, 0, 0};
  return std::atan2(x.y, x.x) * engine::kRadToDeg;
}

CanvasRenderer::Placement CanvasRenderer::PlacementOf(const engine::Widget& widget) {
  const engine::Transform& t = widget.transform();
  const engine::Vec3 p = t.position();
  const engine::Vec3 s = t.lossyScale();
  return {{p.x, p.y}, {s.x, s.y}, t.rotation()};
}

// ---- frame -----------------------------------------------------------------------------------

void CanvasRenderer::DrawFrame(engine::Engine& engine) {
  painter_.Begin(kBackground);
  DrawWorld(engine);
  DrawUi(engine);
  painter_.SetClip(std::nullopt);
  painter_.End();
}

void CanvasRenderer::DrawWorld(engine::Engine& engine) {
  const engine::Camera* camera = engine::Camera::main();
  if (camera == nullptr)
    return;
  for (const WorldLook& look : WorldDrawOrder(engine.root())) {
    if (const auto* shape = std::get_if<const engine::ShapeRenderer*>(&look)) {
      painter_.FillMesh(ShapeMeshOnScreen(**shape, *camera));
    } else {
      DrawTextMesh(*std::get<const engine::TextMesh*>(look), *camera);
    }
  }
}

void CanvasRenderer::DrawTextMesh(const engine::TextMesh& mesh, const engine::Camera& camera) {
  if (mesh.text.empty() || mesh.color.a <= 0)
    return;
  const engine::Vec3 at = mesh.transform().position();
  const Vec2 centre = camera.WorldToScreenPoint(at);
  // The line height in pixels where the text stands (constant for an orthographic camera).
  const engine::Vec3 up = camera.transform().up();
  const float pixels = (camera.WorldToScreenPoint(at + up * mesh.size) - centre).Length();
  const int size = static_cast<int>(std::lround(pixels));
  if (size < CanvasPainter::kMinTextSize)
    return;
  const TextStyle style{size, mesh.bold};
  if (mesh.outlineColor.a > 0) {
    const float d = std::max(1.0f, pixels / 14);
    for (const Vec2 offset : {Vec2{-d, -d}, Vec2{d, -d}, Vec2{-d, d}, Vec2{d, d}})
      painter_.DrawText(mesh.text, style, centre + offset, {1, 1}, 0, mesh.outlineColor);
  }
  painter_.DrawText(mesh.text, style, centre, {1, 1}, 0, mesh.color);
}

void CanvasRenderer::DrawUi(engine::Engine& engine) {
  for (const engine::UiDrawItem& item : engine.ui().DrawOrder()) {
    if (item.alpha <= 0 || (item.clip && (item.clip->w <= 0 || item.clip->h <= 0)))
      continue;
    painter_.SetClip(item.clip);
    const engine::Widget& widget = *item.widget;
    if (const auto* sprite = dynamic_cast<const engine::Sprite*>(&widget)) {
      DrawSprite(*sprite, item, engine.log());
    } else if (const auto* label = dynamic_cast<const engine::Label*>(&widget)) {
      DrawLabel(*label, item);
    } else if (typeid(widget) == typeid(engine::Widget)) {
      DrawPlainWidget(widget, item);
    }
  }
}

void CanvasRenderer::DrawSprite(const engine::Sprite& sprite, const engine::UiDrawItem& item,
                                engine::Log& log) {
  const float w = sprite.width, h = sprite.height;
  if (sprite.spriteName.empty() || w <= 0 || h <= 0)
    return;
  const client::SpriteLook& look = looks_.LookOf(sprite.spriteName, log);
  Color tint{sprite.color.r, sprite.color.g, sprite.color.b, item.alpha};
  if (const auto* button = sprite.gameObject()->GetComponent<engine::Button>();
      button != nullptr && button->pressed())
    tint = {tint.r * kPressedShade, tint.g * kPressedShade, tint.b * kPressedShade, tint.a};
  Mesh mesh = LookMesh(look, w, h, tint);
  FlipMesh(mesh, sprite.flip);
  if (const std::optional<client::FillKind> kind = FillKindOf(sprite.fill))
    mesh = client::ClipToFill(mesh, *kind, sprite.fillAmount, w, h);
  Mesh shine;
  if (sprite.shineLocation >= 0)
    shine = ShineMesh(mesh, sprite.shineLocation, w, h, item.alpha);
  const Placement placement = PlacementOf(sprite);
  client::Transform(mesh, [&](Vec2 p) { return placement.Place(p); });
  painter_.FillMesh(mesh);
  if (!shine.empty()) {
    client::Transform(shine, [&](Vec2 p) { return placement.Place(p); });
    painter_.FillMesh(shine);
  }
  if (look.text.empty() || mesh.empty())
    return;
  TextStyle style{static_cast<int>(std::lround(h * kGlyphHeight)), true};
  const float width = painter_.MeasureWidth(look.text, style.size, true);
  if (width > w * kGlyphWidth)
    style.size = static_cast<int>(std::floor(style.size * w * kGlyphWidth / width));
  painter_.DrawText(look.text, style, placement.centre, placement.scale, placement.AngleDegrees(),
                    Multiply(look.textColor, tint));
}

void CanvasRenderer::DrawLabel(const engine::Label& label, const engine::UiDrawItem& item) {
  if (label.text.empty())
    return;
  const float w = label.width;
  TextStyle style{label.fontSize, label.bold};
  style.align = static_cast<TextStyle::Align>(label.align);
  if (label.overflow == engine::Label::Overflow::Wrap && w > 0)
    style.wrapWidth = static_cast<int>(w);
  const float measured = painter_.MeasureWidth(label.text, style.size, style.bold);
  if (label.overflow == engine::Label::Overflow::Shrink && w > 0 && measured > w)
    style.size = std::max(CanvasPainter::kMinTextSize,
                          static_cast<int>(std::floor(style.size * w / measured)));
  float textWidth = measured;
  if (style.size != label.fontSize)
    textWidth = painter_.MeasureWidth(label.text, style.size, style.bold);
  if (style.wrapWidth > 0)
    textWidth = std::min(textWidth, static_cast<float>(style.wrapWidth));
  // Offset of the text's centre from the label's, in the label's own frame.
  float dx = 0;
  if (w > 0 && label.align == engine::Label::Alignment::Left)
    dx = -w / 2 + textWidth / 2;
  if (w > 0 && label.align == engine::Label::Alignment::Right)
    dx = w / 2 - textWidth / 2;
  if (label.overflow == engine::Label::Overflow::Clamp && w > 0) {
    // Cut at the sides of the label only: glyphs taller than a tight box still show whole.
    const engine::Rect r = label.ScreenRect();
    engine::Rect sides{r.x, -1e6f, r.w, 2e6f};
    if (item.clip) {
      const float x0 = std::max(sides.x, item.clip->x);
      const float x1 = std::min(sides.x + sides.w, item.clip->x + item.clip->w);
      sides = {x0, item.clip->y, std::max(0.0f, x1 - x0), item.clip->h};
    }
    if (sides.w <= 0)
      return;
    painter_.SetClip(sides);
  }
  const Placement placement = PlacementOf(label);
  const Color color{label.color.r, label.color.g, label.color.b, item.alpha};
  painter_.DrawText(label.text, style, placement.Place({dx, 0}), placement.scale,
                    placement.AngleDegrees(), color);
  painter_.SetClip(item.clip);
}

void CanvasRenderer::DrawPlainWidget(const engine::Widget& widget, const engine::UiDrawItem& item) {
  if (IsWhite(widget.color) || widget.width <= 0 || widget.height <= 0)
    return;
  Mesh mesh;
  const Color color{widget.color.r, widget.color.g, widget.color.b, item.alpha};
  client::AppendFan(client::MakeOutline(client::Outline2D::Rect, widget.width, widget.height),
                    color, mesh);
  const Placement placement = PlacementOf(widget);
  client::Transform(mesh, [&](Vec2 p) { return placement.Place(p); });
  painter_.FillMesh(mesh);
}

}  // namespace mergefort::web
