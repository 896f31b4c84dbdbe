#include "app/client/Renderer.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>

#include "engine/Button.h"
#include "engine/ComponentCast.h"
#include "engine/Engine.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "engine/Ui.h"

namespace mergefort::client {

namespace {

constexpr float kPressedShade = 0.82f;  // a pressed button's sprite, darkened
constexpr float kGlyphHeight = 0.55f;   // a look's text, of the sprite's height
constexpr float kGlyphWidth = 0.85f;    // and at most this much of its width

bool IsWhite(Color c) {
  return c.r >= 1 && c.g >= 1 && c.b >= 1;
}

int FlipOf(engine::Sprite::Flip flip) {
  switch (flip) {
    case engine::Sprite::Flip::Horizontal:
      return SDL_FLIP_HORIZONTAL;
    case engine::Sprite::Flip::Vertical:
      return SDL_FLIP_VERTICAL;
    case engine::Sprite::Flip::Both:
      return SDL_FLIP_HORIZONTAL | SDL_FLIP_VERTICAL;
    case engine::Sprite::Flip::None:
      break;
  }
  return SDL_FLIP_NONE;
}

void Flip(Mesh& mesh, int flip) {
  if (flip == SDL_FLIP_NONE)
    return;
  for (Vertex& vertex : mesh) {
    if ((flip & SDL_FLIP_HORIZONTAL) != 0)
      vertex.position.x = -vertex.position.x;
    if ((flip & SDL_FLIP_VERTICAL) != 0)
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

// The light sweep of a shining sprite: a band of the sprite's own shape around `location` (0 at
// its left edge, 1 at its right), white and half transparent.
Mesh ShineMesh(const Mesh& shape, float location, float w, float h, float alpha) {
  constexpr float kBandWidth = 0.18f;  // of the sprite's width
  constexpr float kShineAlpha = 0.45f;
  const float left = std::clamp(location - kBandWidth / 2, 0.0f, 1.0f);
  const float right = std::clamp(location + kBandWidth / 2, 0.0f, 1.0f);
  Mesh band = ClipToFill(shape, FillKind::Horizontal, right, w, h);
  Flip(band, SDL_FLIP_HORIZONTAL);
  band = ClipToFill(band, FillKind::Horizontal, 1 - left, w, h);
  Flip(band, SDL_FLIP_HORIZONTAL);
  for (Vertex& vertex : band)
    vertex.color = {1, 1, 1, kShineAlpha * alpha};
  return band;
}

// The triangles of a shape as they show in its own frame: mirrored, then cut to its fill.
Mesh ShownMesh(const ShapeStyle& style, Vec2 size, std::optional<FillKind> fill, float fillAmount,
               int flip) {
  Mesh mesh = ShapeMesh(style, size.x, size.y);
  Flip(mesh, flip);
  if (fill)
    mesh = ClipToFill(mesh, *fill, fillAmount, size.x, size.y);
  return mesh;
}

// A look tinted: every colour times the tint, the tint's alpha left for the blit.
ShapeStyle LookStyle(const SpriteLook& look, Color tint) {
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

Color Faded(Color c, float alpha) {
  return {c.r, c.g, c.b, c.a * alpha};
}

// A shape is kept as a texture painted opaque and faded by the blit: painted translucent into a
// texture, the software renderer's blit applies its alpha twice. That takes one alpha over the
// whole shape; none when its colours differ in alpha.
struct OpaqueShape {
  ShapeStyle style;
  float alpha;
};
std::optional<OpaqueShape> OpaqueShapeOf(const ShapeStyle& style) {
  const float alpha = style.fill.a;
  if ((style.gradient && style.gradient->a != alpha) ||
      (style.rim > 0 && style.rimColor.a != alpha))
    return std::nullopt;
  OpaqueShape opaque{style, alpha};
  opaque.style.fill.a = 1;
  opaque.style.rimColor.a = 1;
  if (opaque.style.gradient)
    opaque.style.gradient->a = 1;
  return opaque;
}

}  // namespace

Color Multiply(Color a, Color b) {
  return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

Renderer::Renderer(SDL_Renderer* sdl, std::string regularFont, std::string boldFont)
    : sdl_(sdl), text_(sdl, std::move(regularFont), std::move(boldFont)), shapes_(sdl) {}

// ---- placement -------------------------------------------------------------------------------

Vec2 Renderer::Placement::Place(Vec2 p) const {
  const engine::Vec3 turned = rotation * engine::Vec3{p.x * scale.x, p.y * scale.y, 0};
  return {centre.x + turned.x, centre.y + turned.y};
}

float Renderer::Placement::AngleDegrees() const {
  const engine::Vec3 x = rotation * engine::Vec3{1, 0, 0};
  return std::atan2(x.y, x.x) * engine::kRadToDeg;
}

bool Renderer::Placement::Flat() const {
  const engine::Vec3 x = rotation * engine::Vec3{1, 0, 0};
  const engine::Vec3 y = rotation * engine::Vec3{0, 1, 0};
  constexpr float kSlack = 1e-4f;
  return std::abs(x.z) < kSlack && std::abs(y.z) < kSlack;
}

Renderer::Placement Renderer::PlacementOf(const engine::Widget& widget) {
  const engine::Transform& t = widget.transform();
  const engine::Vec3 p = t.position();
  const engine::Vec3 s = t.lossyScale();
  return {{p.x, p.y}, {s.x, s.y}, t.rotation()};
}

// ---- frame -----------------------------------------------------------------------------------

void Renderer::DrawFrame(engine::Engine& engine) {
  if (!fontWarned_ && !text_.fontsAvailable()) {
    engine.log().Warning(text_.fontError() + "; text is not drawn");
    fontWarned_ = true;
  }
  SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_BLEND);
  SetClip(std::nullopt);
  SDL_SetRenderDrawColor(sdl_, Channel(kBackground.r), Channel(kBackground.g),
                         Channel(kBackground.b), 255);
  SDL_RenderClear(sdl_);
  DrawWorld(engine);
  DrawUi(engine);
  SetClip(std::nullopt);
}

void Renderer::DrawUi(engine::Engine& engine) {
  for (const engine::UiDrawItem& item : engine.ui().DrawOrder()) {
    if (item.alpha <= 0 || (item.clip && (item.clip->w <= 0 || item.clip->h <= 0)))
      continue;
    SetClip(item.clip);
    const engine::Widget& widget = *item.widget;
    if (const auto* sprite = engine::ComponentCast<engine::Sprite>(&widget)) {
      DrawSprite(*sprite, item, engine.log());
    } else if (const auto* label = engine::ComponentCast<engine::Label>(&widget)) {
      DrawLabel(*label, item);
    } else if (typeid(widget) == typeid(engine::Widget)) {
      DrawPlainWidget(widget, item);
    }
  }
}

void Renderer::DrawSprite(const engine::Sprite& sprite, const engine::UiDrawItem& item,
                          engine::Log& log) {
  const float w = sprite.width, h = sprite.height;
  if (sprite.spriteName.empty() || w <= 0 || h <= 0)
    return;
  const SpriteLook& look = looks_.LookOf(sprite.spriteName, log);
  Color tint{sprite.color.r, sprite.color.g, sprite.color.b, item.alpha};
  if (const auto* button = sprite.gameObject()->GetComponent<engine::Button>();
      button != nullptr && button->pressed())
    tint = {tint.r * kPressedShade, tint.g * kPressedShade, tint.b * kPressedShade, tint.a};
  const Placement placement = PlacementOf(sprite);
  const ShapeStyle shape = LookStyle(look, tint);
  const std::optional<FillKind> fill = FillKindOf(sprite.fill);
  const int flip = FlipOf(sprite.flip);
  if (!PaintShape(shape, {w, h}, placement, tint.a, fill, sprite.fillAmount, flip))
    return;
  if (sprite.shineLocation >= 0) {
    Mesh band = ShineMesh(ShownMesh(shape, {w, h}, fill, sprite.fillAmount, flip),
                          sprite.shineLocation, w, h, item.alpha);
    Transform(band, [&](Vec2 p) { return placement.Place(p); });
    FillMesh(band);
  }
  if (look.text.empty())
    return;
  TextStyle style{static_cast<int>(std::lround(h * kGlyphHeight)), true};
  const SDL_Point size = text_.Measure(look.text, style.size, true);
  if (size.x > w * kGlyphWidth)
    style.size = static_cast<int>(std::floor(style.size * w * kGlyphWidth / size.x));
  DrawText(look.text, style, placement.centre, placement.scale, placement.AngleDegrees(),
           Multiply(look.textColor, tint));
}

void Renderer::DrawLabel(const engine::Label& label, const engine::UiDrawItem& item) {
  if (label.text.empty())
    return;
  const float w = label.width;
  TextStyle style{label.fontSize, label.bold};
  style.align = static_cast<TextStyle::Align>(label.align);
  if (label.overflow == engine::Label::Overflow::Wrap && w > 0)
    style.wrapWidth = static_cast<int>(w);
  const SDL_Point measured = text_.Measure(label.text, style.size, style.bold);
  if (label.overflow == engine::Label::Overflow::Shrink && w > 0 && measured.x > w)
    style.size =
        std::max(TextCache::kMinSize, static_cast<int>(std::floor(style.size * w / measured.x)));
  int textWidth = measured.x;
  if (style.size != label.fontSize)
    textWidth = text_.Measure(label.text, style.size, style.bold).x;
  if (style.wrapWidth > 0)
    textWidth = std::min(textWidth, style.wrapWidth);
  // Offset of the text's centre from the label's, in the label's own frame.
  float dx = 0;
  if (w > 0 && label.align == engine::Label::Alignment::Left)
    dx = -w / 2 + textWidth / 2.0f;
  if (w > 0 && label.align == engine::Label::Alignment::Right)
    dx = w / 2 - textWidth / 2.0f;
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
    SetClip(sides);
  }
  const Placement placement = PlacementOf(label);
  const Color color{label.color.r, label.color.g, label.color.b, item.alpha};
  DrawText(label.text, style, placement.Place({dx, 0}), placement.scale, placement.AngleDegrees(),
           color);
  SetClip(item.clip);
}

void Renderer::DrawPlainWidget(const engine::Widget& widget, const engine::UiDrawItem& item) {
  if (IsWhite(widget.color) || widget.width <= 0 || widget.height <= 0)
    return;
  ShapeStyle style;
  style.fill = {widget.color.r, widget.color.g, widget.color.b, 1};
  PaintShape(style, {widget.width, widget.height}, PlacementOf(widget), item.alpha, std::nullopt, 0,
             SDL_FLIP_NONE);
}

// ---- painting ----------------------------------------------------------------------------------

bool Renderer::PaintShape(const ShapeStyle& style, Vec2 size, const Placement& placement,
                          float alpha, std::optional<FillKind> fill, float fillAmount, int flip) {
  if (fill && fillAmount <= 0)
    return false;
  const bool whole = !fill || fillAmount >= 1;
  const bool straight = std::abs(placement.AngleDegrees()) < 0.01f && placement.Flat() &&
                        placement.scale.x > 0 && placement.scale.y > 0;
  if (whole && straight && style.IsPlainRect()) {
    PaintRects(style, size, placement, alpha);
    return true;
  }
  if (placement.Flat() && BlitShape(style, size, placement, alpha, fill, fillAmount, flip))
    return true;
  PaintMesh(style, size, placement, alpha, fill, fillAmount, flip);
  return true;
}

// A straight rectangle and its rim as rectangles, their edges on whole pixels so that the rim
// and the inside neither overlap nor leave a gap.
void Renderer::PaintRects(const ShapeStyle& style, Vec2 size, const Placement& placement,
                          float alpha) {
  const float w = size.x * placement.scale.x, h = size.y * placement.scale.y;
  const float left = placement.centre.x - w / 2, top = placement.centre.y - h / 2;
  auto fill = [this](Color c, float x0, float y0, float x1, float y1) {
    const int l = static_cast<int>(std::lround(x0)), t = static_cast<int>(std::lround(y0));
    const SDL_Rect r{l, t, static_cast<int>(std::lround(x1)) - l,
                     static_cast<int>(std::lround(y1)) - t};
    if (r.w <= 0 || r.h <= 0 || Channel(c.a) == 0)
      return;
    SDL_SetRenderDrawColor(sdl_, Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a));
    SDL_RenderFillRect(sdl_, &r);
  };
  const bool rimmed = style.rim > 0;
  if (!rimmed || style.rim * 2 >= std::min(size.x, size.y)) {
    fill(Faded(rimmed ? style.rimColor : style.fill, alpha), left, top, left + w, top + h);
    return;
  }
  const float rx = style.rim * placement.scale.x, ry = style.rim * placement.scale.y;
  const Color rim = Faded(style.rimColor, alpha);
  fill(rim, left, top, left + w, top + ry);
  fill(rim, left, top + h - ry, left + w, top + h);
  fill(rim, left, top + ry, left + rx, top + h - ry);
  fill(rim, left + w - rx, top + ry, left + w, top + h - ry);
  fill(Faded(style.fill, alpha), left + rx, top + ry, left + w - rx, top + h - ry);
}

// The kept texture of the shape at the pixels it covers, turned and mirrored by the blit; a
// horizontal or vertical fill blits the part it shows. False when it cannot be done so.
bool Renderer::BlitShape(const ShapeStyle& style, Vec2 size, const Placement& placement,
                         float alpha, std::optional<FillKind> fill, float fillAmount, int flip) {
  const bool whole = !fill || fillAmount >= 1;
  const bool mirrored = placement.scale.x < 0 || placement.scale.y < 0;
  const float angle = placement.AngleDegrees();
  if (!whole && (fill == FillKind::Radial || mirrored || std::abs(angle) >= 0.01f))
    return false;
  const SDL_Point pixels{static_cast<int>(std::lround(size.x * std::abs(placement.scale.x))),
                         static_cast<int>(std::lround(size.y * std::abs(placement.scale.y)))};
  if (pixels.x <= 0 || pixels.y <= 0)
    return true;  // nothing to see at this size
  const std::optional<OpaqueShape> opaque = OpaqueShapeOf(style);
  if (!opaque)
    return false;
  SDL_Texture* texture = shapes_.Get(opaque->style, size, pixels, flip);
  if (texture == nullptr)
    return false;
  SDL_SetTextureAlphaMod(texture, Channel(alpha * opaque->alpha));
  SDL_Rect source{0, 0, pixels.x, pixels.y};
  SDL_FRect target{placement.centre.x - pixels.x / 2.0f, placement.centre.y - pixels.y / 2.0f,
                   static_cast<float>(pixels.x), static_cast<float>(pixels.y)};
  if (fill == FillKind::Horizontal && !whole) {
    source.w = static_cast<int>(std::lround(pixels.x * fillAmount));
    target.w = static_cast<float>(source.w);
  } else if (fill == FillKind::Vertical && !whole) {
    source.h = static_cast<int>(std::lround(pixels.y * fillAmount));
    source.y = pixels.y - source.h;
    target.y += static_cast<float>(source.y);
    target.h = static_cast<float>(source.h);
  }
  if (source.w <= 0 || source.h <= 0)
    return true;
  if (std::abs(angle) < 0.01f && !mirrored) {
    SDL_RenderCopyF(sdl_, texture, &source, &target);
    return true;
  }
  int mirror = SDL_FLIP_NONE;
  if (placement.scale.x < 0)
    mirror |= SDL_FLIP_HORIZONTAL;
  if (placement.scale.y < 0)
    mirror |= SDL_FLIP_VERTICAL;
  const SDL_FPoint centre{placement.centre.x - target.x, placement.centre.y - target.y};
  SDL_RenderCopyExF(sdl_, texture, &source, &target, angle, &centre,
                    static_cast<SDL_RendererFlip>(mirror));
  return true;
}

void Renderer::PaintMesh(const ShapeStyle& style, Vec2 size, const Placement& placement,
                         float alpha, std::optional<FillKind> fill, float fillAmount, int flip) {
  ShapeStyle faded = style;
  faded.fill = Faded(style.fill, alpha);
  faded.rimColor = Faded(style.rimColor, alpha);
  if (style.gradient)
    faded.gradient = Faded(*style.gradient, alpha);
  Mesh mesh = ShownMesh(faded, size, fill, fillAmount, flip);
  Transform(mesh, [&](Vec2 p) { return placement.Place(p); });
  FillMesh(mesh);
}

void Renderer::FillMesh(const Mesh& mesh) {
  if (mesh.empty())
    return;
  vertices_.clear();
  for (const Vertex& v : mesh) {
    vertices_.push_back(
        {{v.position.x, v.position.y},
         {Channel(v.color.r), Channel(v.color.g), Channel(v.color.b), Channel(v.color.a)},
         {0, 0}});
  }
  SDL_RenderGeometry(sdl_, nullptr, vertices_.data(), static_cast<int>(vertices_.size()), nullptr,
                     0);
}

void Renderer::DrawText(const std::string& text, const TextStyle& style, Vec2 centre, Vec2 scale,
                        float angleDegrees, Color color) {
  if (color.a <= 0)
    return;
  const TextTexture t = text_.Get(text, style);
  if (t.texture == nullptr)
    return;
  SDL_SetTextureColorMod(t.texture, Channel(color.r), Channel(color.g), Channel(color.b));
  SDL_SetTextureAlphaMod(t.texture, Channel(color.a));
  const float w = t.width * std::abs(scale.x), h = t.height * std::abs(scale.y);
  const SDL_FRect dst{centre.x - w / 2, centre.y - h / 2, w, h};
  int flip = SDL_FLIP_NONE;
  if (scale.x < 0)
    flip |= SDL_FLIP_HORIZONTAL;
  if (scale.y < 0)
    flip |= SDL_FLIP_VERTICAL;
  if (std::abs(angleDegrees) < 0.01f && flip == SDL_FLIP_NONE) {
    SDL_RenderCopyF(sdl_, t.texture, nullptr, &dst);
  } else {
    SDL_RenderCopyExF(sdl_, t.texture, nullptr, &dst, angleDegrees, nullptr,
                      static_cast<SDL_RendererFlip>(flip));
  }
}

void Renderer::SetClip(const std::optional<engine::Rect>& clip) {
  if (!clip) {
    SDL_RenderSetClipRect(sdl_, nullptr);
    return;
  }
  const int x0 = static_cast<int>(std::floor(clip->x)), y0 = static_cast<int>(std::floor(clip->y));
  const int x1 = static_cast<int>(std::ceil(clip->x + clip->w));
  const int y1 = static_cast<int>(std::ceil(clip->y + clip->h));
  const SDL_Rect rect{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
  SDL_RenderSetClipRect(sdl_, &rect);
}

}  // namespace mergefort::client
