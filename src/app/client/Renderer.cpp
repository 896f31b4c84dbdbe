#include "app/client/Renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"

namespace mergefort::client {

static_assert(int{kFlipHorizontal} == int{SDL_FLIP_HORIZONTAL} &&
              int{kFlipVertical} == int{SDL_FLIP_VERTICAL});

namespace {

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

Renderer::Renderer(SDL_Renderer* sdl, std::string regularFont, std::string boldFont)
    : sdl_(sdl), text_(sdl, std::move(regularFont), std::move(boldFont)), shapes_(sdl) {}

// ---- frame -----------------------------------------------------------------------------------

void Renderer::DrawFrame(engine::Engine& engine) {
  if (!fontWarned_ && !text_.fontsAvailable()) {
    engine.log().Warning(text_.fontError() + "; text is not drawn");
    fontWarned_ = true;
  }
  walk_.Walk(engine, *this);
}

void Renderer::Clear(Color background) {
  SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_BLEND);
  SetClip(std::nullopt);
  SDL_SetRenderDrawColor(sdl_, Channel(background.r), Channel(background.g), Channel(background.b),
                         255);
  SDL_RenderClear(sdl_);
}

// ---- painting ----------------------------------------------------------------------------------

void Renderer::PaintShape(const ShapeStyle& style, Vec2 size, const Pose& pose, float alpha,
                          std::optional<FillKind> fill, float fillAmount, int flip) {
  const bool whole = !fill || fillAmount >= 1;
  const bool straight =
      std::abs(pose.AngleDegrees()) < 0.01f && pose.Flat() && pose.scale.x > 0 && pose.scale.y > 0;
  if (whole && straight && style.IsPlainRect()) {
    PaintRects(style, size, pose, alpha);
    return;
  }
  if (pose.Flat() && BlitShape(style, size, pose, alpha, fill, fillAmount, flip))
    return;
  Mesh mesh = ShownMesh(Faded(style, alpha), size, fill, fillAmount, flip);
  Transform(mesh, [&](Vec2 p) { return pose.Place(p); });
  PaintMesh(mesh);
}

// Blitted or filled at its pose, as any shape: the pose lands on the same pixels.
void Renderer::PaintWorldShape(const ShapeStyle& style, Vec2 size, const Pose& pose,
                               const std::function<Vec2(Vec2)>& /*onScreen*/) {
  PaintShape(style, size, pose, 1, std::nullopt, 0, kFlipNone);
}

// A straight rectangle and its rim as rectangles, their edges on whole pixels so that the rim
// and the inside neither overlap nor leave a gap.
void Renderer::PaintRects(const ShapeStyle& style, Vec2 size, const Pose& pose, float alpha) {
  const float w = size.x * pose.scale.x, h = size.y * pose.scale.y;
  const float left = pose.centre.x - w / 2, top = pose.centre.y - h / 2;
  auto fill = [this](Color c, float x0, float y0, float x1, float y1) {
    const int l = static_cast<int>(std::lround(x0)), t = static_cast<int>(std::lround(y0));
    const SDL_Rect r{l, t, static_cast<int>(std::lround(x1)) - l,
                     static_cast<int>(std::lround(y1)) - t};
    const Uint8 a = Channel(c.a);
    if (r.w <= 0 || r.h <= 0 || a == 0)
      return;
    SDL_SetRenderDrawColor(sdl_, Channel(c.r), Channel(c.g), Channel(c.b), a);
    // Blending an opaque colour gives the colour itself; written as it is, the software
    // renderer fills the rectangle as a block instead of pixel by pixel.
    if (a == 255)
      SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_NONE);
    SDL_RenderFillRect(sdl_, &r);
    if (a == 255)
      SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_BLEND);
  };
  const bool rimmed = style.rim > 0;
  if (!rimmed || style.rim * 2 >= std::min(size.x, size.y)) {
    fill(Faded(rimmed ? style.rimColor : style.fill, alpha), left, top, left + w, top + h);
    return;
  }
  const float rx = style.rim * pose.scale.x, ry = style.rim * pose.scale.y;
  const Color rim = Faded(style.rimColor, alpha);
  fill(rim, left, top, left + w, top + ry);
  fill(rim, left, top + h - ry, left + w, top + h);
  fill(rim, left, top + ry, left + rx, top + h - ry);
  fill(rim, left + w - rx, top + ry, left + w, top + h - ry);
  fill(Faded(style.fill, alpha), left + rx, top + ry, left + w - rx, top + h - ry);
}

// The kept texture of the shape at the pixels it covers, turned and mirrored by the blit; a
// horizontal or vertical fill blits the part it shows. False when it cannot be done so.
bool Renderer::BlitShape(const ShapeStyle& style, Vec2 size, const Pose& pose, float alpha,
                         std::optional<FillKind> fill, float fillAmount, int flip) {
  const bool whole = !fill || fillAmount >= 1;
  const bool mirrored = pose.scale.x < 0 || pose.scale.y < 0;
  const float angle = pose.AngleDegrees();
  if (!whole && (fill == FillKind::Radial || mirrored || std::abs(angle) >= 0.01f))
    return false;
  const SDL_Point pixels{static_cast<int>(std::lround(size.x * std::abs(pose.scale.x))),
                         static_cast<int>(std::lround(size.y * std::abs(pose.scale.y)))};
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
  SDL_FRect target{pose.centre.x - pixels.x / 2.0f, pose.centre.y - pixels.y / 2.0f,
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
  if (pose.scale.x < 0)
    mirror |= SDL_FLIP_HORIZONTAL;
  if (pose.scale.y < 0)
    mirror |= SDL_FLIP_VERTICAL;
  const SDL_FPoint centre{pose.centre.x - target.x, pose.centre.y - target.y};
  SDL_RenderCopyExF(sdl_, texture, &source, &target, angle, &centre,
                    static_cast<SDL_RendererFlip>(mirror));
  return true;
}

// Opaque triangles are written rather than blended: the same pixels, but the software renderer
// blends each triangle through a scratch surface the size of its bounds, and writes one
// straight. The runs keep the triangles' order, so every pixel is painted in the same sequence.
void Renderer::PaintMesh(const Mesh& mesh) {
  if (mesh.empty())
    return;
  vertices_.clear();
  for (const Vertex& v : mesh) {
    vertices_.push_back(
        {{v.position.x, v.position.y},
         {Channel(v.color.r), Channel(v.color.g), Channel(v.color.b), Channel(v.color.a)},
         {0, 0}});
  }
  const auto opaque = [this](size_t triangle) {
    const SDL_Vertex* v = &vertices_[triangle * 3];
    return v[0].color.a == 255 && v[1].color.a == 255 && v[2].color.a == 255;
  };
  const size_t triangles = vertices_.size() / 3;
  for (size_t from = 0; from < triangles;) {
    const bool written = opaque(from);
    size_t to = from + 1;
    while (to < triangles && opaque(to) == written)
      ++to;
    SDL_SetRenderDrawBlendMode(sdl_, written ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(sdl_, nullptr, &vertices_[from * 3], static_cast<int>((to - from) * 3),
                       nullptr, 0);
    from = to;
  }
  SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_BLEND);
}

void Renderer::PaintText(const std::string& text, const TextStyle& style, Vec2 centre, Vec2 scale,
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

float Renderer::MeasureText(const std::string& text, int size, bool bold) {
  return static_cast<float>(text_.Measure(text, size, bold).x);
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
