/*
 * Looks a shape up by a key of twelve numbers and, on a miss, paints it into a new render-target
 * texture. The list holds the textures in order of last use and the map points into that list, so
 * the two and the pixel total must change together, as they do in Get and Evict. Get paints before
 * it evicts, so a texture that cannot be created leaves the cache as it was. Paint borrows the
 * renderer and then puts back the state it changed.
 */
#include "app/client/ShapeTextures.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <vector>

namespace mergefort::client {

namespace {

// Red goes in the top byte and alpha in the lowest, so opaque red packs to 0xFF0000FF.
uint32_t Packed(Color c) {
  return static_cast<uint32_t>(Channel(c.r)) << 24 | static_cast<uint32_t>(Channel(c.g)) << 16 |
         static_cast<uint32_t>(Channel(c.b)) << 8 | Channel(c.a);
}

// The colour a packed key stands for: what the texture is painted with.
Color Unpacked(Color c) {
  return {Channel(c.r) / 255.0f, Channel(c.g) / 255.0f, Channel(c.b) / 255.0f,
          Channel(c.a) / 255.0f};
}

}  // namespace

Uint8 Channel(float v) {
  // Clamped before scaling, so values outside 0 to 1 cannot wrap around in 8 bits; 0.5 gives
  // 127.5, which rounds to 128.
  return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
}

ShapeTextures::ShapeTextures(SDL_Renderer* renderer) : renderer_(renderer) {}

// SDL frees a renderer's textures along with it, so the cache must be destroyed before its
// renderer.
ShapeTextures::~ShapeTextures() {
  for (Entry& e : entries_)
    SDL_DestroyTexture(e.texture);
}

SDL_Texture* ShapeTextures::Get(const ShapeStyle& style, Vec2 size, SDL_Point pixels, int flip) {
  // Floats are keyed by their bits, so only identical sizes share a texture. A rim colour that
  // would not show is keyed as 0, to avoid duplicates, and the separate gradient flag tells no
  // gradient from one whose colour packs to 0.
  const Key key{static_cast<uint32_t>(style.outline),
                std::bit_cast<uint32_t>(style.radius),
                std::bit_cast<uint32_t>(style.rim),
                Packed(style.fill),
                style.rim > 0 ? Packed(style.rimColor) : 0,
                style.gradient ? Packed(*style.gradient) : 0,
                style.gradient ? 1u : 0u,
                std::bit_cast<uint32_t>(size.x),
                std::bit_cast<uint32_t>(size.y),
                static_cast<uint32_t>(pixels.x),
                static_cast<uint32_t>(pixels.y),
                static_cast<uint32_t>(flip)};
  if (auto it = index_.find(key); it != index_.end()) {
    // Splicing moves the node without copying it, so the iterator kept in index_ stays valid.
    entries_.splice(entries_.begin(), entries_, it->second);
    return it->second->texture;
  }
  SDL_Texture* texture = Paint(style, size, pixels, flip);
  if (texture == nullptr)
    return nullptr;
  const int64_t area = static_cast<int64_t>(pixels.x) * pixels.y;
  // A texture larger than the whole pixel budget empties the cache and is still kept, since the
  // loop stops when there is nothing left to evict.
  while (!entries_.empty() && (entries_.size() >= kMaxEntries || pixels_ + area > kMaxPixels))
    Evict();
  entries_.push_front({key, texture, area});
  index_[key] = entries_.begin();
  pixels_ += area;
  return texture;
}

SDL_Texture* ShapeTextures::Paint(const ShapeStyle& style, Vec2 size, SDL_Point pixels, int flip) {
  SDL_Texture* texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                           SDL_TEXTUREACCESS_TARGET, pixels.x, pixels.y);
  if (texture == nullptr)
    return nullptr;
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  ShapeStyle painted = style;
  // Painted with the rounded colours of the key, so the pixels do not depend on which of several
  // nearly equal styles asked first.
  painted.fill = Unpacked(style.fill);
  painted.rimColor = Unpacked(style.rimColor);
  if (style.gradient)
    painted.gradient = Unpacked(*style.gradient);
  // The shape in its own units, mirrored, then stretched over the texture's pixels.
  const float sx = static_cast<float>(pixels.x) / size.x,
              sy = static_cast<float>(pixels.y) / size.y;
  const float mx = (flip & SDL_FLIP_HORIZONTAL) != 0 ? -1.0f : 1.0f;
  const float my = (flip & SDL_FLIP_VERTICAL) != 0 ? -1.0f : 1.0f;
  std::vector<SDL_Vertex> vertices;
  // Moves the origin from the shape's centre to the texture's corner, then scales: at a width of
  // 20 drawn on 40 pixels, x = -10 lands on 0 and x = 10 on 40.
  for (const Vertex& v : ShapeMesh(painted, size.x, size.y)) {
    vertices.push_back(
        {{(mx * v.position.x + size.x / 2) * sx, (my * v.position.y + size.y / 2) * sy},
         {Channel(v.color.r), Channel(v.color.g), Channel(v.color.b), Channel(v.color.a)},
         {0, 0}});
  }
  SDL_Texture* target = SDL_GetRenderTarget(renderer_);
  const bool clipped = SDL_RenderIsClipEnabled(renderer_) == SDL_TRUE;
  SDL_Rect clip{};
  SDL_RenderGetClipRect(renderer_, &clip);
  SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
  SDL_GetRenderDrawBlendMode(renderer_, &blend);
  Uint8 r = 0, g = 0, b = 0, a = 0;
  SDL_GetRenderDrawColor(renderer_, &r, &g, &b, &a);

  SDL_SetRenderTarget(renderer_, texture);
  // Painted as it is, not blended over the empty texture: the texture keeps the shape's own
  // alpha, for the blit to blend once.
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
  SDL_RenderClear(renderer_);
  if (!vertices.empty())
    SDL_RenderGeometry(renderer_, nullptr, vertices.data(), static_cast<int>(vertices.size()),
                       nullptr, 0);

  // The target goes back first, because the clip rectangle set below applies to whichever target
  // is current.
  SDL_SetRenderTarget(renderer_, target);
  SDL_SetRenderDrawBlendMode(renderer_, blend);
  SDL_SetRenderDrawColor(renderer_, r, g, b, a);
  SDL_RenderSetClipRect(renderer_, clipped ? &clip : nullptr);
  return texture;
}

void ShapeTextures::Evict() {
  Entry& last = entries_.back();
  SDL_DestroyTexture(last.texture);
  pixels_ -= last.pixels;
  // The key is read from the entry itself, so the index must be cleared before the entry is
  // popped.
  index_.erase(last.key);
  entries_.pop_back();
}

}  // namespace mergefort::client
