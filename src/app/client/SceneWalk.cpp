/*
 * Turns the scene into painter calls, world first and widgets over it, so that later calls cover
 * earlier ones. World items are gathered from the object tree into a list, sorted, and projected
 * through the main camera; widgets arrive in their drawing order and are placed by their
 * transforms alone. A shape goes out as style, size and pose where a pose describes it, and as
 * finished triangles otherwise. The clip is state held by the painter, so it is set anew for each
 * widget drawn and dropped at the end.
 */
#include "app/client/SceneWalk.h"

#include <algorithm>
#include <cmath>
#include <tuple>
#include <typeinfo>

#include "engine/Button.h"
#include "engine/Camera.h"
#include "engine/ComponentCast.h"
#include "engine/Engine.h"
#include "engine/Label.h"
#include "engine/ShapeRenderer.h"
#include "engine/Sprite.h"
#include "engine/TextMesh.h"
#include "engine/Ui.h"

namespace mergefort::client {

namespace {

constexpr float kPressedShade = 0.82f;  // a pressed button's sprite, darkened
constexpr float kGlyphHeight = 0.55f;   // a look's text, of the sprite's height
constexpr float kGlyphWidth = 0.85f;    // and at most this much of its width

// Alpha plays no part, and a channel above 1 still counts as white.
bool IsWhite(Color c) {
  return c.r >= 1 && c.g >= 1 && c.b >= 1;
}

int FlipOf(engine::Sprite::Flip flip) {
  switch (flip) {
    case engine::Sprite::Flip::Horizontal:
      return kFlipHorizontal;
    case engine::Sprite::Flip::Vertical:
      return kFlipVertical;
    case engine::Sprite::Flip::Both:
      return kFlipHorizontal | kFlipVertical;
    case engine::Sprite::Flip::None:
      break;
  }
  return kFlipNone;
}

// No kind means the sprite shows whole whatever its fillAmount, which is how WalkSprite tells an
// unfilled sprite from an emptied one.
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

// The light sweep of a shining sprite: a band of the sprite's own shape around `location` (0 at
// its left edge, 1 at its right), white and half transparent.
Mesh ShineMesh(const Mesh& shape, float location, float w, float h, float alpha) {
  constexpr float kBandWidth = 0.18f;  // of the sprite's width
  constexpr float kShineAlpha = 0.45f;
  // The ends are held to the sprite: at location 0.5 the band runs from 0.41 to 0.59, at 0 only
  // from 0 to 0.09.
  const float left = std::clamp(location - kBandWidth / 2, 0.0f, 1.0f);
  const float right = std::clamp(location + kBandWidth / 2, 0.0f, 1.0f);
  // One cut limits one side only, so the band takes two, with the mesh mirrored for the second and
  // then mirrored back. At location 0.3 the band is 0.21 to 0.39: the first cut keeps 0.39 of the
  // width, the second 0.79 counted from the right.
  Mesh band = ClipToFill(shape, FillKind::Horizontal, right, w, h);
  FlipMesh(band, kFlipHorizontal);
  band = ClipToFill(band, FillKind::Horizontal, 1 - left, w, h);
  FlipMesh(band, kFlipHorizontal);
  for (Vertex& vertex : band)
    vertex.color = {1, 1, 1, kShineAlpha * alpha};
  return band;
}

// A look tinted: every colour times the tint, the tint's alpha left for the painter.
ShapeStyle LookStyle(const SpriteLook& look, Color tint) {
  // The tint's alpha goes to PaintShape as an argument of its own; multiplied in here as well, it
  // would fade a half transparent sprite to a quarter.
  const Color rgb{tint.r, tint.g, tint.b, 1};
  ShapeStyle style;
  style.outline = look.shape;
  style.radius = look.radius;
  style.rim = look.border ? look.borderWidth : 0;
  style.fill = Multiply(look.color, rgb);
  if (look.border)
    style.rimColor = Multiply(*look.border, rgb);
  if (look.gradient)
    style.gradient = Multiply(*look.gradient, rgb);
  return style;
}

// The transform's x and y are taken as UI pixels and z is dropped, but the rotation is kept whole,
// so a widget tipped out of the screen gives a pose that is not Flat.
Pose PoseOf(const engine::Widget& widget) {
  const engine::Transform& t = widget.transform();
  const engine::Vec3 p = t.position();
  const engine::Vec3 s = t.lossyScale();
  return {{p.x, p.y}, {s.x, s.y}, t.rotation()};
}

// The height a text on `object` stands at: its own, or the top of the object's shapes.
float TextHeight(const engine::GameObject& object) {
  // Only shapes on the object itself count, not those of its children. A text at 0.5 on a shape
  // with its top at 1.2 gets 1.2, ties with the shape, and is then put over it by the sort key.
  float height = object.transform().position().y;
  for (const auto& c : object.components()) {
    if (const auto* shape = engine::ComponentCast<engine::ShapeRenderer>(c.get());
        shape != nullptr && shape->isActiveAndEnabled())
      height = std::max(height, shape->topHeight());
  }
  return height;
}

// The outline as seen along the object's own Y axis, which is why a cylinder is round.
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

// ---- pose ------------------------------------------------------------------------------------

Vec2 Pose::Place(Vec2 p) const {
  // Scaling comes before turning, so uneven scales follow the shape's own axes: with scale {2, 1}
  // and a quarter turn, {1, 0} becomes {2, 0} and lands 2 pixels below the centre.
  const engine::Vec3 turned = rotation * engine::Vec3{p.x * scale.x, p.y * scale.y, 0};
  return {centre.x + turned.x, centre.y + turned.y};
}

float Pose::AngleDegrees() const {
  const engine::Vec3 x = rotation * engine::Vec3{1, 0, 0};
  return std::atan2(x.y, x.x) * engine::kRadToDeg;
}

// Both axes are tested, because a turn about x leaves the x axis in the plane and tips only y. The
// slack takes up rounding in the quaternion and amounts to a tilt of about 0.006 degrees.
bool Pose::Flat() const {
  const engine::Vec3 x = rotation * engine::Vec3{1, 0, 0};
  const engine::Vec3 y = rotation * engine::Vec3{0, 1, 0};
  constexpr float kSlack = 1e-4f;
  return std::abs(x.z) < kSlack && std::abs(y.z) < kSlack;
}

// ---- frame -----------------------------------------------------------------------------------

void SceneWalk::Walk(engine::Engine& engine, ScenePainter& painter) {
  painter.Clear(kBackground);
  // The items point at live components, so they hold for one walk only. Clearing keeps the memory
  // for the next frame.
  world_.clear();
  CollectWorld(engine.root());
  WalkWorld(painter);
  WalkUi(engine, painter);
  painter.SetClip(std::nullopt);
}

// ---- world -----------------------------------------------------------------------------------

void SceneWalk::CollectWorld(const engine::GameObject& object) {
  if (!object.activeInHierarchy())
    return;
  for (const auto& c : object.components()) {
    if (!c->isActiveAndEnabled())
      continue;
    // The place in a depth-first walk, parents before children. It makes every sort key unique;
    // std::sort is not stable, so without it equal items could swap places between frames.
    const int sequence = static_cast<int>(world_.size());
    if (const auto* shape = engine::ComponentCast<engine::ShapeRenderer>(c.get())) {
      world_.push_back({shape->topHeight(), shape->sortingOrder, false, sequence, shape, nullptr});
    } else if (const auto* text = engine::ComponentCast<engine::TextMesh>(c.get())) {
      world_.push_back({TextHeight(object), text->sortingOrder, true, sequence, nullptr, text});
    }
  }
  for (const auto& child : object.children())
    CollectWorld(*child);
}

void SceneWalk::WalkWorld(ScenePainter& painter) {
  // Without a main camera the world is left out, and the widgets are still painted.
  const engine::Camera* camera = engine::Camera::main();
  if (camera == nullptr)
    return;
  // Fields count from left to right, and false sorts before true. At equal height a text with
  // sorting order -1 therefore goes under a shape with order 0, as `text` decides only when both
  // are equal.
  auto key = [](const WorldItem& item) {
    return std::tie(item.height, item.sortingOrder, item.text, item.sequence);
  };
  std::sort(world_.begin(), world_.end(),
            [&](const WorldItem& a, const WorldItem& b) { return key(a) < key(b); });
  for (const WorldItem& item : world_) {
    if (item.shape != nullptr) {
      WalkShape(*item.shape, *camera, painter);
    } else {
      WalkTextMesh(*item.textMesh, *camera, painter);
    }
  }
}

void SceneWalk::WalkShape(const engine::ShapeRenderer& shape, const engine::Camera& camera,
                          ScenePainter& painter) {
  if (shape.size.x <= 0 || shape.size.z <= 0)
    return;
  const engine::Transform& t = shape.transform();
  const float top = shape.size.y / 2;
  // The shape's own frame is its top face seen from above: x along the object's X, y (down on
  // screen) along the object's -Z.
  auto project = [&](Vec2 p) {
    return camera.WorldToScreenPoint(t.TransformPoint({p.x, top, -p.y}));
  };
  // Three projected points measure the view: ux and uy are the screen steps for one unit along the
  // shape's own x and y.
  const Vec2 centre = project({0, 0});
  const Vec2 ux = project({1, 0}) - centre, uy = project({0, 1}) - centre;
  // The outline is made at its size in pixels, so that curves get as many points as they need
  // on screen and the rim's width is in pixels.
  const float pixelsPerUnit = ux.Length();
  // Negated so that NaN is turned away together with 0; the length is a divisor further down.
  if (!(pixelsPerUnit > 0))
    return;
  // Both sides use the scale of the x axis, even where y is scaled differently. onScreen divides
  // by the same number, so the projected points still land right.
  const float w = shape.size.x * pixelsPerUnit, h = shape.size.z * pixelsPerUnit;
  ShapeStyle style;
  style.outline = OutlineOf(shape);
  // Half the shorter side turns a capsule's ends into half circles. A corner radius is in the
  // shape's units and is scaled: 0.1 at 50 pixels per unit gives 5.
  style.radius = shape.shape == engine::ShapeRenderer::Shape::Capsule
                     ? std::min(w, h) / 2
                     : shape.cornerRadius * pixelsPerUnit;
  style.rim = shape.outlineColor.a > 0 ? shape.outlineWidth : 0;
  style.fill = shape.color;
  style.rimColor = shape.outlineColor;
  // Seen straight from above through an orthographic camera, the face is the shape turned and
  // scaled alike along both axes: a pose. Anything else (a slanted view, a squashed object) is
  // projected point by point.
  auto onScreen = [&](Vec2 p) { return project({p.x / pixelsPerUnit, p.y / pixelsPerUnit}); };
  // With ux of length L, a cross of L squared and a dot of 0 mean that uy is just as long and at a
  // right angle. Steps {50, 0} and {0, 50} give 2500 and 0, a pose; {0, 25} gives 1250, so that
  // face is projected point by point.
  const float cross = ux.x * uy.y - ux.y * uy.x;
  const float dot = ux.x * uy.x + ux.y * uy.y;
  // Cross and dot are in square pixels, so the tolerance grows with the square of the scale: 2.5
  // at 50 pixels per unit.
  const float slack = 1e-3f * pixelsPerUnit * pixelsPerUnit;
  if (std::abs(std::abs(cross) - pixelsPerUnit * pixelsPerUnit) < slack && std::abs(dot) < slack) {
    const float angle = std::atan2(ux.y, ux.x) * engine::kRadToDeg;
    // A negative cross means the face is seen mirrored, which the pose expresses by flipping y.
    // The scale is otherwise 1 because w and h are pixels already.
    const Pose pose{
        centre, {1, cross > 0 ? 1.0f : -1.0f}, engine::Quat::AngleAxis(angle, {0, 0, 1})};
    painter.PaintWorldShape(style, {w, h}, pose, onScreen);
    return;
  }
  Mesh mesh = ShapeMesh(style, w, h);
  Transform(mesh, onScreen);
  painter.PaintMesh(mesh);
}

void SceneWalk::WalkTextMesh(const engine::TextMesh& mesh, const engine::Camera& camera,
                             ScenePainter& painter) {
  if (mesh.text.empty() || mesh.color.a <= 0)
    return;
  // TextHeight only ranks a text; it is placed at the object's own position.
  const engine::Vec3 at = mesh.transform().position();
  const Vec2 centre = camera.WorldToScreenPoint(at);
  // The line height in pixels where the text stands (constant for an orthographic camera).
  const engine::Vec3 up = camera.transform().up();
  // Measured along the camera's up, which lies across the view. The world's up would shrink to
  // nothing for a camera looking straight down.
  const float pixels = (camera.WorldToScreenPoint(at + up * mesh.size) - centre).Length();
  const int size = static_cast<int>(std::lround(pixels));
  if (size < kMinTextSize)
    return;
  const TextStyle style{size, mesh.bold};
  if (mesh.outlineColor.a > 0) {
    // The outline is the text itself painted at four diagonal offsets, so it has to come before
    // the text proper. The offset is 2 pixels for a 28 pixel line and never less than 1.
    const float d = std::max(1.0f, pixels / 14);
    for (const Vec2 offset : {Vec2{-d, -d}, Vec2{d, -d}, Vec2{-d, d}, Vec2{d, d}})
      painter.PaintText(mesh.text, style, centre + offset, {1, 1}, 0, mesh.outlineColor);
  }
  painter.PaintText(mesh.text, style, centre, {1, 1}, 0, mesh.color);
}

// ---- widgets ---------------------------------------------------------------------------------

void SceneWalk::WalkUi(engine::Engine& engine, ScenePainter& painter) {
  for (const engine::UiDrawItem& item : engine.ui().DrawOrder()) {
    // An empty clip hides the widget, while no clip at all means no limit.
    if (item.alpha <= 0 || (item.clip && (item.clip->w <= 0 || item.clip->h <= 0)))
      continue;
    painter.SetClip(item.clip);
    const engine::Widget& widget = *item.widget;
    // The last branch compares the exact type, where a cast would also match every class derived
    // from Widget; those draw nothing, coloured or not.
    if (const auto* sprite = engine::ComponentCast<engine::Sprite>(&widget)) {
      WalkSprite(*sprite, item, engine.log(), painter);
    } else if (const auto* label = engine::ComponentCast<engine::Label>(&widget)) {
      WalkLabel(*label, item, painter);
    } else if (typeid(widget) == typeid(engine::Widget)) {
      WalkPlainWidget(widget, item, painter);
    }
  }
}

void SceneWalk::WalkSprite(const engine::Sprite& sprite, const engine::UiDrawItem& item,
                           engine::Log& log, ScenePainter& painter) {
  const float w = sprite.width, h = sprite.height;
  if (sprite.spriteName.empty() || w <= 0 || h <= 0)
    return;
  const SpriteLook& look = looks_.LookOf(sprite.spriteName, log);
  const std::optional<FillKind> fill = FillKindOf(sprite.fill);
  if (fill && sprite.fillAmount <= 0)
    return;  // emptied: neither the shape nor what goes over it shows
  // The item's alpha is the final one, so the sprite's own alpha is not read.
  Color tint{sprite.color.r, sprite.color.g, sprite.color.b, item.alpha};
  if (const auto* button = sprite.gameObject()->GetComponent<engine::Button>();
      button != nullptr && button->pressed())
    tint = {tint.r * kPressedShade, tint.g * kPressedShade, tint.b * kPressedShade, tint.a};
  const Pose pose = PoseOf(sprite);
  const ShapeStyle shape = LookStyle(look, tint);
  const int flip = FlipOf(sprite.flip);
  painter.PaintShape(shape, {w, h}, pose, tint.a, fill, sprite.fillAmount, flip);
  // A negative location means no shine. The band is cut from the shape as shown, filled and
  // flipped, so no light falls on a part that is not there.
  if (sprite.shineLocation >= 0) {
    Mesh band = ShineMesh(ShownMesh(shape, {w, h}, fill, sprite.fillAmount, flip),
                          sprite.shineLocation, w, h, item.alpha);
    Transform(band, [&](Vec2 p) { return pose.Place(p); });
    painter.PaintMesh(band);
  }
  if (look.text.empty())
    return;
  // For a sprite 200 wide and 100 high the text starts at 55; if it measures 220 against the 170
  // allowed, it drops to 42. Rounding down keeps it on the narrow side.
  TextStyle style{static_cast<int>(std::lround(h * kGlyphHeight)), true};
  const float width = painter.MeasureText(look.text, style.size, true);
  if (width > w * kGlyphWidth)
    style.size = static_cast<int>(std::floor(style.size * w * kGlyphWidth / width));
  // PaintText has no alpha argument, so here the tint's alpha travels in the colour. The pressed
  // shade darkens the text too.
  painter.PaintText(look.text, style, pose.centre, pose.scale, pose.AngleDegrees(),
                    Multiply(look.textColor, tint));
}

void SceneWalk::WalkLabel(const engine::Label& label, const engine::UiDrawItem& item,
                          ScenePainter& painter) {
  if (label.text.empty())
    return;
  const float w = label.width;
  TextStyle style{label.fontSize, label.bold};
  // The cast holds only while both enums give their alignments the same values.
  style.align = static_cast<TextStyle::Align>(label.align);
  if (label.overflow == engine::Label::Overflow::Wrap && w > 0)
    style.wrapWidth = static_cast<int>(w);
  const float measured = painter.MeasureText(label.text, style.size, style.bold);
  // A text of size 30 measuring 300 in a box of 200 gets size 20. The lower limit wins over the
  // fit, so a very long text can still stick out.
  if (label.overflow == engine::Label::Overflow::Shrink && w > 0 && measured > w)
    style.size = std::max(kMinTextSize, static_cast<int>(std::floor(style.size * w / measured)));
  float textWidth = measured;
  // Glyph widths need not shrink in exact proportion, and the alignment needs the real width.
  if (style.size != label.fontSize)
    textWidth = painter.MeasureText(label.text, style.size, style.bold);
  if (style.wrapWidth > 0)
    textWidth = std::min(textWidth, static_cast<float>(style.wrapWidth));
  // Offset of the text's centre from the label's, in the label's own frame.
  float dx = 0;
  // PaintText places by the centre, so a text 80 wide in a box of 200 moves 60 to the left or
  // right to touch the side.
  if (w > 0 && label.align == engine::Label::Alignment::Left)
    dx = -w / 2 + textWidth / 2;
  if (w > 0 && label.align == engine::Label::Alignment::Right)
    dx = w / 2 - textWidth / 2;
  if (label.overflow == engine::Label::Overflow::Clamp && w > 0) {
    // Cut at the sides of the label only: glyphs taller than a tight box still show whole.
    const engine::Rect r = label.ScreenRect();
    engine::Rect sides{r.x, -1e6f, r.w, 2e6f};
    if (item.clip) {
      // The sides come from both rectangles, top and bottom from the scroll view alone: a label
      // from 100 to 300 in a clip from 200 to 500 shows from 200 to 300.
      const float x0 = std::max(sides.x, item.clip->x);
      const float x1 = std::min(sides.x + sides.w, item.clip->x + item.clip->w);
      sides = {x0, item.clip->y, std::max(0.0f, x1 - x0), item.clip->h};
    }
    if (sides.w <= 0)
      return;
    painter.SetClip(sides);
  }
  const Pose pose = PoseOf(label);
  const Color color{label.color.r, label.color.g, label.color.b, item.alpha};
  // The offset goes through the pose, so it follows the label's scale and turn.
  painter.PaintText(label.text, style, pose.Place({dx, 0}), pose.scale, pose.AngleDegrees(), color);
  // Puts back the item's clip after Clamp narrowed it.
  painter.SetClip(item.clip);
}

void SceneWalk::WalkPlainWidget(const engine::Widget& widget, const engine::UiDrawItem& item,
                                ScenePainter& painter) {
  if (IsWhite(widget.color) || widget.width <= 0 || widget.height <= 0)
    return;
  ShapeStyle style;
  // Opaque here, since the fade is passed to PaintShape separately.
  style.fill = {widget.color.r, widget.color.g, widget.color.b, 1};
  painter.PaintShape(style, {widget.width, widget.height}, PoseOf(widget), item.alpha, std::nullopt,
                     0, kFlipNone);
}

}  // namespace mergefort::client
