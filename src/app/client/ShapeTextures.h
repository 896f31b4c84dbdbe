// Shapes drawn once into textures and kept: a software renderer fills triangles slowly, and the
// same few looks (a button, a cell, a coin, a lane mark) are drawn hundreds of times a frame. A
// texture is kept by everything that decides its pixels — the style with its colours in 8 bits a
// channel, the size in the shape's own units, the size in pixels it is drawn at, and its flip —
// so that what is blitted is what painting the shape there would have given. Fading is the
// texture's alpha, not part of the key. The least recently used textures go first once the cache
// holds too many, or too many pixels.
#pragma once

#include <SDL.h>

#include <array>
#include <cstdint>
#include <list>
#include <map>

#include "app/client/ShapeStyle.h"

namespace mergefort::client {

// A colour channel in 8 bits, as SDL takes it.
Uint8 Channel(float v);

class ShapeTextures {
 public:
  static constexpr size_t kMaxEntries = 1024;
  static constexpr int64_t kMaxPixels = 16 << 20;

  explicit ShapeTextures(SDL_Renderer* renderer);
  ~ShapeTextures();
  ShapeTextures(const ShapeTextures&) = delete;
  ShapeTextures& operator=(const ShapeTextures&) = delete;

  // The texture of `style` at w x h of its own units, painted at `pixels`, mirrored by `flip`
  // (SDL_RendererFlip bits); made on first use, blended, alpha full. None when SDL cannot make
  // one (the caller paints the shape itself). The render target and clip are left as they were.
  SDL_Texture* Get(const ShapeStyle& style, Vec2 size, SDL_Point pixels, int flip);
  size_t size() const { return entries_.size(); }

 private:
  using Key = std::array<uint32_t, 12>;
  struct Entry {
    Key key;
    SDL_Texture* texture;
    int64_t pixels;
  };
  SDL_Texture* Paint(const ShapeStyle& style, Vec2 size, SDL_Point pixels, int flip);
  void Evict();

  SDL_Renderer* renderer_;
  std::list<Entry> entries_;  // most recently used first
  std::map<Key, std::list<Entry>::iterator> index_;
  int64_t pixels_ = 0;
};

}  // namespace mergefort::client
