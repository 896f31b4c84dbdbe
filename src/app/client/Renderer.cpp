#include "app/client/Renderer.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>

#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "engine/Ui.h"

namespace mergefort::client {

namespace {

constexpr float kPressedShade = 0.82f;  // a pressed button's sprite, darkened
constexpr float kGlyphHeight = 0.55f;   // a look's text, of the sprite's height
constexpr float kGlyphWidth = 0.85f;    // and at most this much of its width

Uint8 Channel(float v) {
  return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
}

bool IsWhite(Color c) {
  return c.r >= 1 && c.g >= 1 && c.b >= 1;
}

void Flip(Mesh& mesh, engine::Sprite::Flip flip) {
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

// The light sweep of a shining sprite: a band of the sprite's own shape around `location` (0 at
// its left edge, 1 at its right), white and half transparent.
Mesh ShineMesh(const Mesh& shape, float location, float w, float h, float alpha) {
  constexpr float kBandWidth = 0.18f;  // of the sprite's width
  constexpr float kShineAlpha = 0.45f;
  const float left = std::clamp(location - kBandWidth / 2, 0.0f, 1.0f);
  const float right = std::clamp(location + kBandWidth / 2, 0.0f, 1.0f);
  Mesh band = ClipToFill(shape, FillKind::Horizontal, right, w, h);
  Flip(band, engine::Sprite::Flip::Horizontal);
  band = ClipToFill(band, FillKind::Horizontal, 1 - left, w, h);
  Flip(band, engine::Sprite::Flip::Horizontal);
  for (Vertex& vertex : band)
    vertex.color = {1, 1, 1, kShineAlpha * alpha};
  return band;
}

// The mesh of a look at w x h pixels: a border ring and the inside, or the whole shape.
Mesh LookMesh(const SpriteLook& look, float w, float h, Color tint) {
  Mesh mesh;
  const Outline2D shape = look.shape;
  const Outline outer = MakeOutline(shape, w, h, look.radius);
  const Color fill = Multiply(look.color, tint);
  const bool bordered = look.border && look.borderWidth > 0;
  if (bordered && look.borderWidth * 2 < std::min(w, h)) {
    const Outline inner = MakeInsetOutline(shape, w, h, look.radius, look.borderWidth);
    AppendRing(outer, inner, Multiply(*look.border, tint), mesh);
    Mesh inside;
    AppendFan(inner, fill, inside);
    if (look.gradient)
      ApplyVerticalGradient(inside, fill, Multiply(*look.gradient, tint), h);
    mesh.insert(mesh.end(), inside.begin(), inside.end());
    return mesh;
  }
  // Too small for its border: the border colour is all that would show.
  AppendFan(outer, bordered ? Multiply(*look.border, tint) : fill, mesh);
  if (look.gradient && !bordered)
    ApplyVerticalGradient(mesh, fill, Multiply(*look.gradient, tint), h);
  return mesh;
}

}  // namespace

Color Multiply(Color a, Color b) {
  return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

Renderer::Renderer(SDL_Renderer* sdl, std::string regularFont, std::string boldFont)
    : sdl_(sdl), text_(sdl, std::move(regularFont), std::move(boldFont)) {}

// ---- placement -------------------------------------------------------------------------------

Vec2 Renderer::Placement::Place(Vec2 p) const {
  const engine::Vec3 turned = rotation * engine::Vec3{p.x * scale.x, p.y * scale.y, 0};
  return {centre.x + turned.x, centre.y + turned.y};
}

float Renderer::Placement::AngleDegrees() const {
  const engine::Vec3 x = rotation * engine::Vec3{1, 0, 0};
  return std::atan2(x.y, x.x) * engine::kRadToDeg;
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
    if (const auto* sprite = dynamic_cast<const engine::Sprite*>(&widget)) {
      DrawSprite(*sprite, item, engine.log());
    } else if (const auto* label = dynamic_cast<const engine::Label*>(&widget)) {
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
  Mesh mesh = LookMesh(look, w, h, tint);
  Flip(mesh, sprite.flip);
  if (const std::optional<FillKind> kind = FillKindOf(sprite.fill))
    mesh = ClipToFill(mesh, *kind, sprite.fillAmount, w, h);
  Mesh shine;
  if (sprite.shineLocation >= 0)
    shine = ShineMesh(mesh, sprite.shineLocation, w, h, item.alpha);
  const Placement placement = PlacementOf(sprite);
  Transform(mesh, [&](Vec2 p) { return placement.Place(p); });
  FillMesh(mesh);
  if (!shine.empty()) {
    Transform(shine, [&](Vec2 p) { return placement.Place(p); });
    FillMesh(shine);
  }
  if (look.text.empty() || mesh.empty())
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
  Mesh mesh;
  const Color color{widget.color.r, widget.color.g, widget.color.b, item.alpha};
  AppendFan(MakeOutline(Outline2D::Rect, widget.width, widget.height), color, mesh);
  const Placement placement = PlacementOf(widget);
  Transform(mesh, [&](Vec2 p) { return placement.Place(p); });
  FillMesh(mesh);
}

// ---- painting ----------------------------------------------------------------------------------

void Renderer::FillMesh(const Mesh& mesh) {
  if (mesh.empty())
    return;
  std::vector<SDL_Vertex> vertices;
  vertices.reserve(mesh.size());
  for (const Vertex& v : mesh) {
    vertices.push_back(
        {{v.position.x, v.position.y},
         {Channel(v.color.r), Channel(v.color.g), Channel(v.color.b), Channel(v.color.a)},
         {0, 0}});
  }
  SDL_RenderGeometry(sdl_, nullptr, vertices.data(), static_cast<int>(vertices.size()), nullptr, 0);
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
